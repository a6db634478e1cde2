// The documents tests' host and application, shared here unchanged.
#include "app/documents/FakeHost.cpp"
#include "app/documents/TestApp.cpp"
