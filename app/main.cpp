#include "app/CSonavelApp.h"

int main(int argc, char** argv) {
    CSonavelApp program(argc, argv);
    program.InitInstance();
    return 0;
}
