// rayures in a web page.
#include "rayures.h"
#include "runners.h"

int main() { return run_in_web_page("rayures", run_rayures); }
