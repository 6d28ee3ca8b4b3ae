// The HTTP read command against a peer on loopback: what goes on the wire and what comes back.
#include "net/win32/http_read.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "runtime/value_blocks.h"
#include "tests/net/win32/loopback_server.h"

namespace velmora::net {
namespace {

using testing::LoopbackServer;

// Calls the command as the program does and returns the body (the byte set freed).
struct ReadResult {
  bool empty = true;  // the empty byte set
  std::string body;
};

ReadResult read(const char* url) {
  runtime::ArgRecord argument;
  argument.value.setPointer(url);
  argument.type = runtime::types::kText;
  runtime::ResultRecord result;
  httpRead(&result, 1, &argument);
  void* byteSet = result.value.asPointer();
  ReadResult read;
  read.empty = byteSet == nullptr;
  if (byteSet) {
    read.body.assign(reinterpret_cast<const char*>(runtime::byteSetData(byteSet)),
                     static_cast<size_t>(runtime::byteSetLength(byteSet)));
  }
  runtime::freeBlock(byteSet);
  return read;
}

ReadResult read(const std::string& url) {
  return read(url.c_str());
}

std::string response(const std::string& status, const std::string& body, bool withLength = true) {
  std::string text = "HTTP/1.0 " + status + "\r\n";
  if (withLength) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return text + "\r\n" + body;
}

std::string firstLine(const std::string& request) {
  return request.substr(0, request.find("\r\n"));
}

bool hasHeader(const std::string& request, const std::string& header) {
  return request.find("\r\n" + header + "\r\n") != std::string::npos;
}

TEST(HttpRead, SendsAPlainHttp10GetWithTheFixedHeaders) {
  LoopbackServer server([](const std::string&) { return response("200 OK", "1"); });
  const ReadResult result = read(server.url("/E/qx/login.php?user=ab&pass=c%26d"));
  EXPECT_EQ(result.body, "1");
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string request = server.requests()[0];
  EXPECT_EQ(firstLine(request), "GET /E/qx/login.php?user=ab&pass=c%26d HTTP/1.0");
  EXPECT_TRUE(hasHeader(request, "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)"))
      << request;
  EXPECT_NE(request.find("Accept: */*"), std::string::npos) << request;
}

TEST(HttpRead, TheFragmentIsNotSent) {
  LoopbackServer server([](const std::string&) { return response("200 OK", "x"); });
  read(server.url("/a/b.php?x=1#top"));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(firstLine(server.requests()[0]), "GET /a/b.php?x=1 HTTP/1.0");
}

TEST(HttpRead, NonAsciiBytesGoOutAsTheyAre) {
  LoopbackServer server([](const std::string&) { return response("200 OK", "x"); });
  read(server.url("/q?name=\xd6\xd0"));  // 中 in GBK
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(firstLine(server.requests()[0]), "GET /q?name=\xd6\xd0 HTTP/1.0");
}

TEST(HttpRead, CredentialsInTheUrlReachTheServer) {
  LoopbackServer server([](const std::string& request) {
    if (request.find("Authorization: Basic dXNlcjpzZWNyZXQ=") != std::string::npos) {
      return response("200 OK", "welcome");
    }
    return std::string(
        "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"demo\"\r\n"
        "Content-Length: 4\r\n\r\ndeny");
  });
  const ReadResult result =
      read("http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/private");
  EXPECT_EQ(result.body, "welcome");
}

TEST(HttpRead, ErrorPagesAreBodiesLikeAnyOther) {
  LoopbackServer withBody([](const std::string&) { return response("404 Not Found", "missing"); });
  EXPECT_EQ(read(withBody.url("/nothing")).body, "missing");
  LoopbackServer empty([](const std::string&) { return response("404 Not Found", ""); });
  EXPECT_TRUE(read(empty.url("/nothing")).empty);
}

TEST(HttpRead, FailuresGiveTheEmptyByteSet) {
  EXPECT_TRUE(
      read("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/x").empty);
  EXPECT_TRUE(read("ftp://127.0.0.1:1/file").empty);
  EXPECT_TRUE(read("").empty);
  EXPECT_TRUE(read("not a url").empty);
  EXPECT_TRUE(read(static_cast<const char*>(nullptr)).empty);
}

TEST(HttpRead, BodiesArriveWholeWithOrWithoutALength) {
  LoopbackServer announced([](const std::string&) { return response("200 OK", "hello"); });
  EXPECT_EQ(read(announced.url("/five")).body, "hello");

  // An announced length above the largest chunk is read in capped chunks.
  const std::string large(200000, 'L');
  LoopbackServer largeAnnounced([&](const std::string&) { return response("200 OK", large); });
  EXPECT_TRUE(read(largeAnnounced.url("/large")).body == large);

  std::string big(1 << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  LoopbackServer unannounced([&](const std::string&) { return response("200 OK", big, false); });
  const ReadResult result = read(unannounced.url("/big"));
  EXPECT_EQ(result.body.size(), big.size());
  EXPECT_TRUE(result.body == big);

  // A length that is not a number reads in default chunks.
  LoopbackServer odd([](const std::string&) {
    return std::string("HTTP/1.0 200 OK\r\nContent-Length: many\r\n\r\nodd body");
  });
  EXPECT_EQ(read(odd.url("/odd")).body, "odd body");
}

TEST(HttpRead, ABodyThatIsNotWholeIsNoReply) {
  // The connection closes after half of the announced length.
  LoopbackServer cut([](const std::string&) {
    return std::string("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n12345");
  });
  EXPECT_TRUE(read(cut.url("/cut")).empty);

  // A runaway reply past 16 MiB gives nothing rather than exhausting memory.
  const std::string huge(20u << 20, 'x');
  LoopbackServer runaway([&](const std::string&) { return response("200 OK", huge, false); });
  EXPECT_TRUE(read(runaway.url("/huge")).empty);

  // Exactly 16 MiB is still a reply.
  const std::string largest(16u << 20, 'y');
  LoopbackServer large([&](const std::string&) { return response("200 OK", largest, false); });
  EXPECT_EQ(read(large.url("/large")).body.size(), largest.size());
}

// Each byte resets the platform's time-outs, so only the whole request's bound ends it.
TEST(HttpRead, AServerThatTricklesItsHeadersIsGivenUpAfterThirtySeconds) {
  const std::string head = "HTTP/1.0 200 OK\r\nX-Slow: " + std::string(8, 'z') + "\r\n\r\n";
  LoopbackServer trickle([&](const std::string&) { return head + "late"; }, {0, 1000});
  const DWORD start = GetTickCount();
  EXPECT_TRUE(read(trickle.url("/slow")).empty);
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(elapsed, 29000u);
  EXPECT_LT(elapsed, 35000u);
}

LRESULT CALLBACK countingPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static_assert(sizeof(LONG_PTR) >= sizeof(LONG));
  if (message == WM_KEYDOWN) ADD_FAILURE() << "input was handled in the middle of a handler";
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    SetWindowLongPtrW(window, GWLP_USERDATA, GetWindowLongPtrW(window, GWLP_USERDATA) + 1);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND paintCountingWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = countingPaints;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"PaintCounter";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"PaintCounter", L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  UpdateWindow(window);
  return window;
}

LONG_PTR paintsOf(HWND window) {
  return GetWindowLongPtrW(window, GWLP_USERDATA);
}

TEST(HttpRead, TheWindowsPaintButTakeNoInputWhileTheReplyIsAwaited) {
  HWND window = paintCountingWindow();
  const LONG_PTR paintsAtStart = paintsOf(window);
  std::atomic<bool> paintedBeforeReply = false;
  LoopbackServer slow([&](const std::string&) {
    // Another window covers ours and goes again, as a person's other program would. A desktop
    // without composition then asks the uncovered window to paint; Wine's X11 driver, like a
    // composited desktop, shows its kept picture instead, so the test asks for the painting.
    const DWORD start = GetTickCount();
    HWND cover = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 50, 50, 300,
                                 300, nullptr, nullptr, nullptr, nullptr);
    Sleep(500);
    DestroyWindow(cover);
    InvalidateRect(window, nullptr, TRUE);
    PostMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
    while (paintsOf(window) == paintsAtStart && GetTickCount() - start < 9000) Sleep(20);
    paintedBeforeReply = paintsOf(window) > paintsAtStart;
    const DWORD spent = GetTickCount() - start;
    if (spent < 10000) Sleep(10000 - spent);
    return response("200 OK", "late");
  });
  EXPECT_EQ(read(slow.url("/slow")).body, "late");
  EXPECT_TRUE(paintedBeforeReply) << "no painting while the reply was awaited";
  MSG key;
  EXPECT_TRUE(PeekMessageW(&key, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
      << "the input waits in the queue";
  DestroyWindow(window);
}

// When the thread looked at a message in its queue and left it there.
std::vector<DWORD> looks;

LRESULT CALLBACK recordingLooks(int code, WPARAM removal, LPARAM message) {
  if (code == HC_ACTION && removal == PM_NOREMOVE) looks.push_back(GetTickCount());
  return CallNextHookEx(nullptr, code, removal, message);
}

// Windows takes a window whose thread has not looked at its queue for 5 seconds for one that does
// not respond, however slow the service.
TEST(HttpRead, TheWaitLooksAtTheQueueTwiceASecondAndLeavesTheInputThere) {
  HWND window = paintCountingWindow();
  PostMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
  LoopbackServer slow([](const std::string&) {
    Sleep(3000);
    return response("200 OK", "late");
  });
  looks.clear();
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, recordingLooks, nullptr, GetCurrentThreadId());
  const DWORD start = GetTickCount();
  EXPECT_EQ(read(slow.url("/slow")).body, "late");
  const DWORD end = GetTickCount();
  UnhookWindowsHookEx(hook);
  DWORD longestGap = 0;
  DWORD last = start;
  for (DWORD look : looks) {
    longestGap = std::max(longestGap, look - last);
    last = look;
  }
  longestGap = std::max(longestGap, end - last);
  EXPECT_LE(longestGap, 500u) << looks.size() << " looks in " << end - start << " ms";
  MSG key;
  EXPECT_TRUE(PeekMessageW(&key, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
      << "the input waits in the queue";
  DestroyWindow(window);
}

TEST(HttpRead, AStalledServiceTimesOutAfterFifteenSeconds) {
  HANDLE released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  LoopbackServer server([&](const std::string&) {
    WaitForSingleObject(released, 60000);
    return response("200 OK", "late");
  });
  const DWORD start = GetTickCount();
  const ReadResult result = read(server.url("/stall"));
  const DWORD elapsed = GetTickCount() - start;
  SetEvent(released);
  EXPECT_TRUE(result.empty);
  EXPECT_GE(elapsed, 14000u);
  EXPECT_LT(elapsed, 19000u);
  CloseHandle(released);
}

}  // namespace
}  // namespace velmora::net
