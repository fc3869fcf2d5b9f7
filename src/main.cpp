// Velmorante: a self-running real-time audiovisual show.
#include "runtime/App.h"

int main(int argc, char** argv) { return runShow(argc, argv); }
