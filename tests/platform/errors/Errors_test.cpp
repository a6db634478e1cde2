/*
 * Checks the English text of the list index error, index included.
 */
#include <gtest/gtest.h>
#include "platform/errors/Errors.h"
TEST(Errors, ListIndexText) { EXPECT_STREQ(zolvi::listIndexError(99).what(), "List index out of bounds (99)"); }
