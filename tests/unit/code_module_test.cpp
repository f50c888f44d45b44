// Finding the module and offset of a code address, which the last-chance report names for the
// place an exception was raised.
#include <gtest/gtest.h>

#include "platform/common/exceptions.h"
#include "platform/gtk/code_module.h"

namespace {

[[gnu::noinline]] void RaiseDisplayError() { throw EDisplayError("no display"); }

TEST(RaiseAddress, NamesTheModuleAndAnOffsetInsideTheRaisingFunction) {
  try {
    RaiseDisplayError();
    FAIL() << "nothing was raised";
  } catch (const Exception& e) {
    const verbolo::gtk::CodeLocation where = verbolo::gtk::LocateCode(e.RaiseAddress());
    EXPECT_EQ(where.module_name, "code_module_test");
    const verbolo::gtk::CodeLocation function =
        verbolo::gtk::LocateCode(reinterpret_cast<const void*>(&RaiseDisplayError));
    EXPECT_EQ(function.module_name, "code_module_test");
    // The raise site lies a little after the start of the function that raised it.
    EXPECT_GT(where.offset, function.offset);
    EXPECT_LT(where.offset, function.offset + 256);
  }
  EXPECT_EQ(verbolo::gtk::LocateCode(nullptr).offset, 0u);
}

}  // namespace
