#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/TerminalProgress.h"
#include "hostapp/tests/HostFixture.h"
#include "shared/host/Assert.h"
#include "shared/host/Notify.h"
#include <cstdio>
#include <regex>

namespace {
using ServicesTest = HostTest;

struct Counter {
    int calls = 0;
    void* lastParam = nullptr;
    bool unregisterSelf = false;
};

void CountCall(void* param, NotifyInfo* info) {
    auto* c = static_cast<Counter*>(param);
    ++c->calls;
    c->lastParam = info->callParam;
    if (c->unregisterSelf) UnRegisterNotification(CountCall, param);
}

TEST_F(ServicesTest, NotificationsReachTheirHandlersOnce) {
    Counter a, b;
    b.unregisterSelf = true;
    EXPECT_TRUE(RegisterNotification(CountCall, &a, NOTIFY_VIEWPORT_CHANGE));
    EXPECT_FALSE(RegisterNotification(CountCall, &a, NOTIFY_VIEWPORT_CHANGE));  // once only
    EXPECT_TRUE(RegisterNotification(CountCall, &b, NOTIFY_VIEWPORT_CHANGE));
    int token = 0;
    BroadcastNotification(NOTIFY_VIEWPORT_CHANGE, &token);
    BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    BroadcastNotification(NOTIFY_TIME_CHANGED);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);  // it left while being called
    EXPECT_EQ(a.lastParam, nullptr);
    EXPECT_TRUE(UnRegisterNotification(CountCall, &a, NOTIFY_VIEWPORT_CHANGE));
    BroadcastNotification(NOTIFY_VIEWPORT_CHANGE);
    EXPECT_EQ(a.calls, 2);
}

TEST_F(ServicesTest, AssertionsAreLoggedWithFileAndLineAndCounted) {
    int before = HostAssertCount();
    ::testing::internal::CaptureStderr();
    DbgAssert(1 + 1 == 3);
    const int line = __LINE__ - 1;
    DbgAssert(true);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(HostAssertCount(), before + 1);
    EXPECT_NE(log.find("services_test.cpp:" + std::to_string(line) + ": 1 + 1 == 3"), std::string::npos) << log;
}

TEST_F(ServicesTest, PromptsProgressAndCancel) {
    Interface* ip = GetCOREInterface();
    ip->PushPrompt("Searching...");
    EXPECT_EQ(host::Status().prompts.back(), "Searching...");
    ip->PopPrompt();
    EXPECT_TRUE(host::Status().prompts.empty());
    ::testing::internal::CaptureStderr();
    ip->DisplayTempPrompt("3 objects updated.", 5000);
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(host::Status().tempPrompts.size(), 1u);

    host::CancelProgressAfter(2);
    ip->ProgressStart("Converting object", TRUE, nullptr, nullptr);
    ip->ProgressUpdate(10);
    EXPECT_FALSE(ip->GetCancel());
    ip->ProgressUpdate(20);
    EXPECT_TRUE(ip->GetCancel());
    ip->ProgressEnd();
    EXPECT_EQ(host::Status().progressTitles.back(), "Converting object");

    ip->SetTime(Frame(7));
    EXPECT_EQ(ip->GetTime(), 1120);
    ip->RedrawViews(ip->GetTime());
    EXPECT_EQ(host::Status().redraws, 1);

    EXPECT_EQ(ip->GetAppID(), kAPP_MAX);
    EXPECT_EQ(Run("host.appID = 2"), "");
    EXPECT_EQ(ip->GetAppID(), kAPP_VIZR);
    EXPECT_NE(Run("host.appID = 3").find("host.appID expects 1"), std::string::npos);
}

// Captured stderr is a file, as a log would be: no carriage returns, a line
// at every tenth percent and at a new title.
TEST_F(ServicesTest, LongProgressPutsPlainLinesIntoALog) {
    Interface* ip = GetCOREInterface();
    auto run = [&] {
        ::testing::internal::CaptureStderr();
        ip->ProgressStart("Analyzing surface...", TRUE, nullptr, nullptr);
        for (int pct : {0, 50, 50, 52, 100}) ip->ProgressUpdate(pct);
        ip->ProgressUpdate(100, TRUE, "Done");
        ip->ProgressEnd();
        return std::regex_replace(::testing::internal::GetCapturedStderr(), std::regex("about \\d+ s left"),
                                  "about N s left");
    };
    EXPECT_EQ(run(), "");  // quick work shows no line
    host::SetProgressLineDelay(0);
    EXPECT_EQ(run(), "Analyzing surface...   0%\n"
                     "Analyzing surface...  50%, about N s left\n"
                     "Analyzing surface... 100%\n"
                     "Done 100%\n");
    EXPECT_EQ(host::Status().progressTitles,
              (std::vector<std::string>{"Analyzing surface...", "Done", "Analyzing surface...", "Done"}));
}

// On a terminal the line is rewritten in place, and a shorter line is padded
// over what the longer one left.
TEST_F(ServicesTest, ProgressOnATerminalRewritesItsLine) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
        TerminalProgress line("Rendering", 0, f, TerminalProgress::Style::Rewrite);
        for (int done : {0, 1, 1, 4}) line.Update(done, 4);
        line.SetTitle("Done");
        line.Update(4, 4);
    }
    std::rewind(f);
    std::string text;
    for (int ch; (ch = std::fgetc(f)) != EOF;) text += char(ch);
    std::fclose(f);
    text = std::regex_replace(text, std::regex("about \\d+ s left"), "about N s left");
    EXPECT_EQ(text, "\rRendering   0%\rRendering  25%, about N s left\rRendering 100%" + std::string(16, ' ') +
                        "\rDone 100%" + std::string(21, ' ') + "\n");
}

TEST(ProgressTimeLeft, FromTheRateSoFar) {
    struct Case {
        double elapsed;
        long long done, total;
        const char* text;
    };
    const Case cases[] = {
        {5, 0, 100, ""},                         // nothing done: no rate yet
        {5, 100, 100, ""},                       // finished
        {0.001, 50, 100, "about 1 s left"},      // never "0 s" before the end
        {10, 25, 100, "about 30 s left"},
        {30, 25, 100, "about 1 min 30 s left"},
        {3000, 50, 100, "about 50 min 00 s left"},
        {4000, 50, 100, "about 1 h 06 min left"},
        {1e9, 1, 100, "about 27500000 h left"},  // no overflow on absurd rates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " s for " << c.done << "/" << c.total);
        EXPECT_EQ(ProgressTimeLeft(c.elapsed, c.done, c.total), c.text);
    }
}

TEST_F(ServicesTest, TheWaitCursorIsShownAndRestored) {
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT), arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(wait, arrow);
    EXPECT_EQ(LoadCursor(nullptr, "custom"), nullptr);
    EXPECT_EQ(GetCursor(), arrow);
    HCURSOR before = SetCursor(wait);
    EXPECT_EQ(before, arrow);
    EXPECT_EQ(GetCursor(), wait);
    SetCursor(before);
    EXPECT_EQ(Run(R"(
        local c = host.status().cursors
        assert(#c == 2 and c[1] == "wait" and c[2] == "arrow")
    )"), "");
}
}  // namespace

namespace {
// Handles name nodes for the renderer's user data, which has 16 bits for
// them: a handle given back is taken again before any larger one.
TEST_F(ServicesTest, NodeHandlesFindNodesAndAreReusedSmallestFirst) {
    Interface* ip = GetCOREInterface();
    INode *a = MakeNode("Plane"), *b = MakeNode("Plane"), *c = MakeNode("Plane");
    const ULONG ha = a->GetHandle(), hb = b->GetHandle(), hc = c->GetHandle();
    EXPECT_NE(ha, 0u);
    EXPECT_TRUE(ha != hb && hb != hc && ha != hc);
    EXPECT_EQ(ip->GetINodeByHandle(hb), b);
    EXPECT_EQ(ip->GetINodeByHandle(0), nullptr);
    EXPECT_EQ(ip->GetINodeByHandle(0xFFFFFF), nullptr);
    ip->DeleteNode(c);
    ip->DeleteNode(a);
    EXPECT_EQ(ip->GetINodeByHandle(ha), nullptr);
    EXPECT_EQ(MakeNode("Plane")->GetHandle(), std::min(ha, hc));
    EXPECT_EQ(MakeNode("Plane")->GetHandle(), std::max(ha, hc));
}
}  // namespace
