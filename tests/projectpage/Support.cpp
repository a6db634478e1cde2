// The main-window tests' program folder and application, shared here unchanged.
#include "app/mainwindow/TestSupport.cpp"
