// Trace lines carry the caller's file and line and reach the capture sink.
#include <gtest/gtest.h>

#include "core/Trace.h"

TEST(Trace, CapturesTextFileAndLine) {
    TraceSink::setCapturing(true);
    TraceSink::clear();
    const int line = __LINE__ + 1;
    trace("hello sink");
    const auto lines = TraceSink::lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "hello sink");
    EXPECT_EQ(lines[0].file, "TraceTest.cpp");
    EXPECT_EQ(lines[0].line, line);
    TraceSink::setCapturing(false);
}
