/*
 * Starts the installer and returns its exit status to the system.
 */
#include "setup/cgengosetupapp.h"

int main(int argc, char **argv)
{
    CGengoSetupApp app;
    return app.exec(argc, argv);
}
