// Read before every source when building with GCC 12 (the top CMakeLists.txt). Its optimiser reports
// -Wrestrict inside libstdc++'s std::string ("may overlap up to 9223372036854775813 bytes", from
// "x" + std::string(...)) where nothing overlaps: GCC bug 105651. The warning is muted for
// <string>'s own code only; a memcpy in the game that does overlap still warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <string>
#pragma GCC diagnostic pop
