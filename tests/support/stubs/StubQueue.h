// Queue and record files shared by the stub libraries and the tests that drive them.
// ZOLVI_STUB_QUEUE names a file of answers, one line per call, fields separated by TAB;
// ZOLVI_STUB_RECORD names a file that receives one line per call: the export's name and its
// arguments, TAB-separated. In both, "\\", "\t", "\r" and "\n" are written as \\ \t \r \n.
// A queue line "!\tMember\targ..." is no answer: the stub first runs that automation call in the
// program ZOLVI_STUB_CALLER names, inside an event loop of its own as a modal dialog would (so the
// editor serves the call while the dialog is open), records "BusCall", the member and what the call
// printed, and then takes the next line as its answer.
#pragma once
#include <string>
#include <vector>

namespace stub {

std::string escape(const std::string &text);
std::string unescape(const std::string &text);
// Takes the first answer line off the queue; empty fields when the queue is empty.
std::vector<std::string> nextAnswer();
void record(const std::vector<std::string> &fields);
// Replaces the malloc'd text of an in-out string.
void replace(char **slot, const std::string &text);

} // namespace stub
