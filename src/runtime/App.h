// The program's entry: console menu, window, scene construction and the
// GLUT frame loop, with the orderly exit.
#pragma once

int runShow(int argc, char** argv);
