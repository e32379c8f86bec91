// SPDX-License-Identifier: MIT
// The program's entry: one run on the system's console and clock.
#include "run.hpp"
#include "system_platform.hpp"

int main() {
  frequenza::SystemPlatform platform;
  return frequenza::run(platform);
}
