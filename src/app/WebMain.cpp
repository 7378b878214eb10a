// stallstream.js: the phone build in the browser.
#include "app/web/WebApp.h"

int main() { return stall::RunWebApp(); }
