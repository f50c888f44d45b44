// The program's entry point, which the program itself defines (app/) and the backend's main()
// runs: the requests the program makes of the application object. An exception that escapes
// it ends the process with the last-chance report.
#pragma once

void Project1();
