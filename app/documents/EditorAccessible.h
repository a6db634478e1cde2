#pragma once
// The accessible object of an editor control.
//
// The library's accessible for its editing component counts the characters from the document's start to
// the caret on every update of the view, a pass over the whole text of a large document for each key or
// caret move. While no accessibility client listens, an editor gets a plain accessible instead; when a
// client comes, those are dropped, so that the next query builds the library's full text accessible.

namespace zolvi {

// Installs the factory of the plain accessibles and the watch for accessibility clients. Runs once.
void usePlainEditorAccessible();

} // namespace zolvi
