// The automation tests' fake object model and threaded server, shared with this folder's tests.
#include "automation/FakeModel.cpp"
