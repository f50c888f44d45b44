// The program's entry point: four requests to the application object.
#pragma once

void Project1();
