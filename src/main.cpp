/*
 * Entry point: hands the arguments to runApplication and returns its code.
 */
#include "app/application.h"

int main(int argc, char **argv) { return zenta::runApplication(argc, argv); }
