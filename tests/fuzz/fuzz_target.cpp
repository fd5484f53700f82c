// A libFuzzer target over one of the property checks, chosen when it is built
// (VELLORAN_FUZZ_CHECK): a broken property stops the run with its description.
#include "tests/fuzz/invariants.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = velloran::fuzz::VELLORAN_FUZZ_CHECK(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "property broken: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
