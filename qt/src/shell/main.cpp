#include "shell/vemoMain.h"

int main(int argc, char **argv) { return vemoMain(argc, argv); }
