// stallstream.js: the phone build in the browser.
#include "platform/web/WebApp.h"

int main() { return stall::RunWebApp(); }
