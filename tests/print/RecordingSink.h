#pragma once
// A line sink that keeps what a job wrote: "begin <font>", each line (bold ones marked
// with a leading '*'), "end".
#include "platform/LineDevice.h"

#include <string>
#include <vector>

namespace testing_support {

class RecordingSink : public platform::LineSink {
 public:
  std::vector<std::string> calls;
  void begin(const std::string &fontFamily) override { calls.push_back("begin " + fontFamily); }
  void line(std::string_view text) override { calls.push_back((bold_ ? "*" : "") + std::string(text)); }
  void setBold(bool bold) override { bold_ = bold; }
  void end() override { calls.emplace_back("end"); }

 private:
  bool bold_ = false;
};

}  // namespace testing_support
