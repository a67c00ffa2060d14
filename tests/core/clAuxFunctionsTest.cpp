/*
 * Exercises the general helper functions: number and text formatting, the save path, the online
 * check, and small scene, angle and time helpers. Table rows drive the cases that differ only in
 * their values. The online check runs against real sockets on the loopback address, served by a
 * thread, by a bare listener or by a forked openssl process, so no outside network is needed.
 * Tests that change process-wide state, such as the locale or the trusted certificates, set it
 * back before they end.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <locale>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "src/core/clAuxFunctions.h"

using namespace engine;

namespace {

// One digit count with the exact texts expected for 7 and for 1234, a number shorter and a number
// longer than the smallest patterns.
struct DigitsRow {
    int32_t digits;
    const char* seven;
    const char* value1234;
};

class FormatDigits : public ::testing::TestWithParam<DigitsRow> {};

// Two and three digits pad without grouping; from four digits on the padding zeros are grouped as
// well, so 7 at four digits is 0,007. The digit count is a minimum: 1234 at two digits stays 1234.
TEST_P(FormatDigits, PadsAndGroupsAsThePatternSays) {
    const DigitsRow row = GetParam();
    EXPECT_EQ(clAuxFunctions::mFormatValue(7, row.digits), row.seven);
    EXPECT_EQ(clAuxFunctions::mFormatValue(1234, row.digits), row.value1234);
}

INSTANTIATE_TEST_SUITE_P(EveryPattern, FormatDigits,
                         ::testing::Values(DigitsRow{2, "07", "1234"}, DigitsRow{3, "007", "1234"},
                                           DigitsRow{4, "0,007", "1,234"}, DigitsRow{5, "00,007", "01,234"},
                                           DigitsRow{6, "000,007", "001,234"},
                                           DigitsRow{7, "0,000,007", "0,001,234"},
                                           DigitsRow{8, "00,000,007", "00,001,234"},
                                           DigitsRow{9, "000,000,007", "000,001,234"},
                                           DigitsRow{10, "0,000,000,007", "0,000,001,234"},
                                           DigitsRow{11, "00,000,000,007", "00,000,001,234"}));

TEST(FormatValue, PaddedFormsNeverCutAndKeepTheSignOutsideThePadding) {
    EXPECT_EQ(clAuxFunctions::mFormatValue(5, 2), "05");
    EXPECT_EQ(clAuxFunctions::mFormatValue(123, 2), "123");
    EXPECT_EQ(clAuxFunctions::mFormatValue(1234567, 3), "1234567");
    EXPECT_EQ(clAuxFunctions::mFormatValue(1234567, 4), "1,234,567");
    EXPECT_EQ(clAuxFunctions::mFormatValue(0, 2), "00");
    // The minus sign does not use up a digit: -7 at two digits is -07, not -7.
    EXPECT_EQ(clAuxFunctions::mFormatValue(-7, 2), "-07");
    EXPECT_EQ(clAuxFunctions::mFormatValue(-7, 5), "-00,007");
    // The magnitude 2147483648 does not fit in an int32_t, so negating the value in its own type
    // would overflow. It has ten digits, hence the single zero in front at eleven.
    EXPECT_EQ(clAuxFunctions::mFormatValue(INT32_MIN, 11), "-02,147,483,648");
}

TEST(FormatValue, DigitCountsOutsideTwoToElevenArePlainDecimal) {
    // The values 1 and 12 sit just outside the accepted range on either side. Here neither padding
    // nor grouping applies, so -1234 has no comma although it has four digits.
    for (int digits : {INT32_MIN, -1, 0, 1, 12, 40}) {
        EXPECT_EQ(clAuxFunctions::mFormatValue(5, digits), "5") << digits;
        EXPECT_EQ(clAuxFunctions::mFormatValue(-1234, digits), "-1234") << digits;
    }
}

TEST(FormatValue, GroupsThousands) {
    EXPECT_EQ(clAuxFunctions::mFormatValue(int64_t{0}), "0");
    EXPECT_EQ(clAuxFunctions::mFormatValue(int64_t{999}), "999");
    EXPECT_EQ(clAuxFunctions::mFormatValue(int64_t{12345}), "12,345");
    EXPECT_EQ(clAuxFunctions::mFormatValue(int64_t{-1}), "-1");
    EXPECT_EQ(clAuxFunctions::mFormatValue(int64_t{-1234567}), "-1,234,567");
    EXPECT_EQ(clAuxFunctions::mFormatValue(int64_t{100000}), "100,000");
    // The smallest 64-bit value has no positive counterpart in its type, so an implementation that
    // formats the negated number would fail here.
    EXPECT_EQ(clAuxFunctions::mFormatValue(INT64_MIN), "-9,223,372,036,854,775,808");
}

// A locale that groups by threes with a full stop, as German numbers do.
struct StopGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // The string holds group sizes as character codes, so this is the code 3 and not the digit
    // '3'. The last size repeats, which is why 1234567 gets two separators.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatValue, UsesTheCurrentLocalesSeparator) {
    // The new locale takes ownership of the facet and deletes it, so there is no matching delete
    // here. The global locale belongs to the whole process: both texts are made first, the old
    // locale is put back, and only then are they compared, so a failed expectation cannot leave
    // the full stops behind for later tests.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new StopGrouping));
    const std::string plain = clAuxFunctions::mFormatValue(int64_t{-1234567});
    const std::string padded = clAuxFunctions::mFormatValue(7, 4);
    std::locale::global(before);
    EXPECT_EQ(plain, "-1.234.567");
    EXPECT_EQ(padded, "0.007");
}

// Points the data directory at a temporary folder for each test and deletes that folder
// afterwards. The process id in the name keeps test processes running at the same time out of each
// other's folder.
class SavePath : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("gyro_core_save_" + std::to_string(getpid()));
        files::setDataDirectory(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SavePath, PhonesUseThePersistentFolderWithASeparator) {
    for (Platform p : {Platform::Android, Platform::IOS}) {
        const std::string path = clAuxFunctions::mGetApplicationSavePath(p);
        EXPECT_EQ(path, Application::persistentDataPath() + "/");
        const std::string file = path + "profiles.dat";
        // If the separator were missing, the file name would be glued to the folder's own name and
        // the parent would be one level too high.
        EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(Application::persistentDataPath()));
    }
}

TEST_F(SavePath, TheDesktopUsesTheUserDataDirectory) {
    for (Platform p : {Platform::Linux, Platform::Windows, Platform::MacOS, Platform::Other}) {
        const std::string path = clAuxFunctions::mGetApplicationSavePath(p);
        EXPECT_EQ(path, files::dataDirectory());
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), '/');
        // Compares what the two paths refer to on disk, so the closing slash makes no difference.
        // It can hold only if the folder already exists, which means the data directory has been
        // created by now.
        EXPECT_TRUE(std::filesystem::equivalent(path, dir));
    }
    EXPECT_EQ(clAuxFunctions::mGetApplicationSavePath().back(), '/');
}

// Answers one HTTP request on 127.0.0.1 with a fixed status line, on a port of its own.
class OneShotServer {
public:
    // The port stays 0 in the zeroed address, so the system picks a free one and getsockname reads
    // it back. Listening starts before the thread does, so a client may connect as soon as the
    // constructor returns, even if accept has not been reached yet.
    explicit OneShotServer(std::string statusLine) : status_(std::move(statusLine)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 1);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // Waits for the thread, which sits in accept until a client connects. A test must therefore
    // make one request before its server goes out of scope. The listener is closed after the join
    // because the thread still uses it until then.
    ~OneShotServer() {
        thread_.join();
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/generate_204"; }
    // Filled by the server thread, which stops appending before it sends its answer. Read it after
    // the client has had that answer.
    std::string request;

private:
    void serve() {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        char buf[1024];
        // TCP may deliver the request in pieces, so the pieces are gathered until the blank line
        // that ends the headers. A GET has no body to wait for. A client that closes early ends
        // the loop too.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // A length of zero tells the client that the answer is complete without a body, and the
        // close header that the connection will not be reused.
        const std::string answer = status_ + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // Without MSG_NOSIGNAL, a client that has already hung up could raise SIGPIPE and end the
        // whole test process.
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(client);
    }
    std::string status_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A status line as the server sends it, and whether the check should take it as online. The rows
// for 298 and 299 mark the upper edge.
struct StatusRow {
    const char* statusLine;
    bool online;
};

class NetworkCheck : public ::testing::TestWithParam<StatusRow> {};

TEST_P(NetworkCheck, OnlyStatusesFrom200To298MeanOnline) {
    OneShotServer server(GetParam().statusLine);
    EXPECT_EQ(clAuxFunctions::mIsNetworkAvailable(server.url()), GetParam().online);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It shows that the path of the url reached the server and that the method was GET.
    EXPECT_EQ(server.request.rfind("GET /generate_204 HTTP/1.1\r\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Statuses, NetworkCheck,
                         ::testing::Values(StatusRow{"HTTP/1.1 204 No Content", true},
                                           StatusRow{"HTTP/1.1 200 OK", true},
                                           StatusRow{"HTTP/1.1 298 Odd", true},
                                           StatusRow{"HTTP/1.1 299 Odd", false},
                                           StatusRow{"HTTP/1.1 301 Moved Permanently", false},
                                           StatusRow{"HTTP/1.1 404 Not Found", false},
                                           StatusRow{"HTTP/1.1 500 Internal Server Error", false}));

// A port on the loopback address that was just free and has nobody listening.
int closedPort() {
    // Binding to port 0 makes the system choose a free port, and closing the socket gives it up
    // again. The number stays readable in the copied address. Since listen is never called, a
    // connection to the port is refused unless something else starts listening there, as the
    // openssl server does in the TLS test.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    close(probe);
    return ntohs(addr.sin_port);
}

// Covers failures that come before any status: nobody listening, over http and https, and texts
// that are no web address. Each has to come back as false and not as an exception.
TEST(NetworkCheckFailures, ARefusedPortOrABadAddressIsOffline) {
    const std::string port = std::to_string(closedPort());
    EXPECT_FALSE(clAuxFunctions::mIsNetworkAvailable("http://127.0.0.1:" + port + "/"));
    EXPECT_FALSE(clAuxFunctions::mIsNetworkAvailable("https://127.0.0.1:" + port + "/"));
    EXPECT_FALSE(clAuxFunctions::mIsNetworkAvailable("not a web address"));
    EXPECT_FALSE(clAuxFunctions::mIsNetworkAvailable(""));
    // Only web addresses are asked: a file is not a network.
    EXPECT_FALSE(clAuxFunctions::mIsNetworkAvailable("file:///etc/hostname"));
}

// A server that takes the connection and never answers: the check gives up within its time
// limit and says offline.
TEST(NetworkCheckFailures, AServerThatNeverAnswersIsOffline) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 4), 0);  // the system completes the connection; nobody reads it
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    // The connection itself succeeds here, so unlike the refused port this case depends on the
    // time limit of the check. Without one, the test would hang.
    EXPECT_FALSE(clAuxFunctions::mIsNetworkAvailable("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/"));
    close(listener);
}

// https on the loopback address: a TLS server of the openssl program, with a certificate made
// for the test. Trusted, its 200 means online; untrusted (the system does not know it), the
// answer is never read and the check says offline.
TEST(NetworkCheckOverTls, HttpsIsSpokenAndItsCertificateChecked) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gyro-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    // The url names the host by its IP address, so the certificate carries that address as a
    // subject alternative name, which is where clients look for it. With -nodes the key is stored
    // without a passphrase, so the server can start without asking for one.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                             "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " > /dev/null 2>&1";
    // A machine without the openssl program skips the test rather than failing it.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl program to make a certificate with";
    const std::string port = std::to_string(closedPort());
    const pid_t server = fork();
    if (server == 0) {
        // From here to the exec the code runs in the child. Its output goes to /dev/null so that
        // it does not mix with the test report.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        const std::string accept = "127.0.0.1:" + port;
        execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-cert", cert.c_str(), "-key", key.c_str(), "-accept",
               accept.c_str(), static_cast<char*>(nullptr));
        // Reached only if the exec failed. _exit leaves at once, without running the exit handlers
        // and flushing the buffers the child inherited from the test process.
        _exit(127);
    }
    // Until the server listens (a few hundred milliseconds at most).
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(std::stoi(port)));
    bool listening = false;
    // Up to 500 tries with 10 ms between them, so about five seconds before giving up. Each try
    // uses a new socket, since a socket whose connect has failed cannot portably be used again.
    for (int i = 0; i < 500 && !listening; ++i) {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        listening = connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        close(probe);
        if (!listening) usleep(10000);
    }
    const std::string url = "https://127.0.0.1:" + port + "/";
    if (listening) {
        // Both checks ask the same running server at the same url, so the trusted certificate is
        // the one thing that differs between them.
        engine::http::trustCertificatesForTests(cert);
        EXPECT_TRUE(clAuxFunctions::mIsNetworkAvailable(url));
        engine::http::trustCertificatesForTests("");
        EXPECT_FALSE(clAuxFunctions::mIsNetworkAvailable(url));
    }
    // The server is stopped, reaped and its folder removed before the final assertion, because a
    // failing ASSERT returns from the test at once and would leave the process running.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(listening) << "the openssl server did not start";
}

// A line length, a text, and the result expected from each of the two wrapping functions.
struct WrapRow {
    int count;
    const char* text;
    const char* wrapped;
    const char* wrappedNoReturn;
};

class Wrap : public ::testing::TestWithParam<WrapRow> {};

// The space counts towards the length. At 6, "ab cd " reaches six characters with its second space
// and breaks there; the first space comes after only three. At 4, "abcdefgh" is already too long,
// but the break waits for the next space. The first function closes the text with a line feed,
// even an empty one. The second leaves that off and also drops line feeds already in the text, so
// "one\ntwo" becomes "onetwo", while the breaks it inserts remain.
TEST_P(Wrap, BreaksAfterASpaceOnceTheLineIsLongEnough) {
    const WrapRow row = GetParam();
    EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(row.count, row.text), row.wrapped);
    EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(row.count, row.text), row.wrappedNoReturn);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Wrap,
    ::testing::Values(WrapRow{6, "ab cd ef gh", "ab cd \nef gh\n", "ab cd \nef gh"},
                      WrapRow{3, "ab cd", "ab \ncd\n", "ab \ncd"},
                      // A space at the end of a line never gets a break after it.
                      WrapRow{2, "ab ", "ab \n", "ab "},
                      // Long words are not cut.
                      WrapRow{4, "abcdefgh ij", "abcdefgh \nij\n", "abcdefgh \nij"},
                      WrapRow{10, "one\ntwo", "one\ntwo\n", "onetwo"}, WrapRow{10, "", "\n", ""},
                      WrapRow{10, "a\n", "a\n\n", "a"}));

TEST(TextHelpers, ReverseKeepsMultiByteCharactersWhole) {
    EXPECT_EQ(clAuxFunctions::mReverseString("abc"), "cba");
    EXPECT_EQ(clAuxFunctions::mReverseString(""), "");
    // The two bytes C3 A9 are one character in UTF-8, and a reversal byte by byte would swap them
    // into invalid text. The expected literal is split because a hex escape takes in every hex
    // digit that follows, and the letter a is one.
    EXPECT_EQ(clAuxFunctions::mReverseString("a\xC3\xA9z"), "z\xC3\xA9"
                                                             "a");
}

TEST(TextHelpers, UniqueIdentifiersAreFreshVersion4Guids) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = clAuxFunctions::mGetUniqueIdentifier();
        // Asserted rather than expected, since the fixed positions read below need the full
        // length: 32 hex digits and four hyphens.
        ASSERT_EQ(id.size(), 36u);
        for (size_t k = 0; k < id.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                EXPECT_EQ(id[k], '-');
            else
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[k]))) << id;
        }
        // Position 14 opens the third group and holds the version. Position 19 opens the fourth,
        // where the two top bits are fixed to 10, which leaves 8, 9, a or b.
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(NumberHelpers, NumberCount) {
    // The rows sit on both sides of the powers of ten, where the count changes: 99 has two digits,
    // 100 has three. Zero counts as one digit. The negative rows give 1 whatever their length, as
    // with -12345.
    const std::vector<std::pair<int, int>> rows{{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3},
                                                {999999999, 9}, {1000000000, 10}, {INT_MAX, 10},
                                                {-5, 1}, {-12345, 1}, {INT_MIN, 1}};
    for (const auto& [number, count] : rows) EXPECT_EQ(clAuxFunctions::mGetNumberCount(number), count) << number;
}

TEST(NumberHelpers, ApproximatelyIsStrictlyBelowTheTolerance) {
    EXPECT_TRUE(clAuxFunctions::mIsApproximately(1.0f, 1.05f, 0.1f));
    EXPECT_TRUE(clAuxFunctions::mIsApproximately(1.05f, 1.0f, 0.1f));
    // The difference is exactly 0.5 in binary floating point, so this row really tests the limit
    // itself and not a rounding error. For the same reason equal values fail at a tolerance of 0:
    // zero is not below zero.
    EXPECT_FALSE(clAuxFunctions::mIsApproximately(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(clAuxFunctions::mIsApproximately(2.0f, 2.0f, 0.0f));
    EXPECT_FALSE(clAuxFunctions::mIsApproximately(0.0f, 3.0f, 1.0f));
    EXPECT_EQ(clAuxFunctions::mGetiOSVersion(), 0.0f);
}

TEST(NumberHelpers, ShuffleKeepsEveryElementAndMovesThem) {
    // Empty and single-element lists have nothing to swap and must come through unharmed.
    std::vector<int> empty;
    clAuxFunctions::mShuffle(empty);
    std::vector<int> one{4};
    clAuxFunctions::mShuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});

    std::vector<int> values(20);
    for (int i = 0; i < 20; ++i) values[i] = i;
    std::set<std::vector<int>> orders;
    // Comparing sorted copies shows that nothing is lost or doubled. A single shuffle may by
    // chance return the original order, so ten results are collected and at least two must differ;
    // with 20 elements, ten equal ones are practically impossible.
    for (int round = 0; round < 10; ++round) {
        std::vector<int> shuffled = values;
        clAuxFunctions::mShuffle(shuffled);
        std::vector<int> sorted = shuffled;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, values);
        orders.insert(shuffled);
    }
    EXPECT_GT(orders.size(), 1u);

    std::string letters = "abcdef";
    clAuxFunctions::mShuffle(letters);
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "abcdef");
}

TEST(AngleHelpers, SignedAngleFollowsTheAxis) {
    // Turning from x to y is positive about +z, and flipping the axis flips the sign. Opposite
    // vectors give +180 here, and the last row shows that the vectors need not have unit length.
    EXPECT_NEAR(clAuxFunctions::mAngleSigned({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(clAuxFunctions::mAngleSigned({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90.0f, 1e-4f);
    EXPECT_NEAR(clAuxFunctions::mAngleSigned({1, 0, 0}, {-1, 0, 0}, {0, 0, 1}), 180.0f, 1e-4f);
    EXPECT_NEAR(clAuxFunctions::mAngleSigned({2, 0, 0}, {1, 1, 0}, {0, 0, 1}), 45.0f, 1e-4f);
}

TEST(AngleHelpers, HeadingDifferenceWrapsToAboveMinus180UpTo180) {
    using Q = clAuxFunctions::stQuaternion;
    const Vec3 up{0, 1, 0};
    auto diff = [&](float a, float b) {
        return clAuxFunctions::mGetSignedAngleOn2DPlane(Q::mAxisAngle(up, a), Q::mAxisAngle(up, b));
    };
    EXPECT_NEAR(diff(0, 90), 90.0f, 1e-3f);
    EXPECT_NEAR(diff(90, 0), -90.0f, 1e-3f);
    // The plain difference is -340, and adding 360 gives the short way round, 20. The next row
    // mirrors it: 340 becomes -20.
    EXPECT_NEAR(diff(170, -170), 20.0f, 1e-3f);
    EXPECT_NEAR(diff(-170, 170), -20.0f, 1e-3f);
    EXPECT_NEAR(diff(0, 180), 180.0f, 1e-3f);
    EXPECT_NEAR(diff(30, 30), 0.0f, 1e-3f);
    // A roll about the forward axis leaves the heading alone.
    EXPECT_NEAR(clAuxFunctions::mGetSignedAngleOn2DPlane(Q{}, Q::mAxisAngle({0, 0, 1}, 70)), 0.0f, 1e-3f);
}

// GoogleTest builds a new fixture for each test, so every test starts with a Runtime of its own.
// Layer names are defined through static calls instead, and the two tests that add one use
// different numbers, 9 and 10.
class SceneHelpers : public ::testing::Test {
protected:
    Runtime rt;
};

// Part of a name is enough for a match, and the starting object is tried first. The search never
// goes down: from the root, the Button below it is not found.
TEST_F(SceneHelpers, ParentByNameWalksUpFromItselfIgnoringCase) {
    SceneObject& root = rt.scene().create("MenuRoot");
    SceneObject& mid = rt.scene().create("PanelHolder", &root);
    SceneObject& leaf = rt.scene().create("Button", &mid);
    EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(leaf.transform(), "butt"), &leaf.transform());
    EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(leaf.transform(), "PANEL"), &mid.transform());
    EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(leaf.transform(), "menu"), &root.transform());
    EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(leaf.transform(), "Missing"), nullptr);
    EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(root.transform(), "Button"), nullptr);
}

TEST_F(SceneHelpers, ParentByNameLooksAt99ObjectsAtMost) {
    SceneObject* at = &rt.scene().create("Top");
    for (int i = 0; i < 98; ++i) at = &rt.scene().create("link", at);
    // `at` is 98 levels below Top: Top is the 99th object visited.
    EXPECT_NE(clAuxFunctions::mGetTransformParentByName(at->transform(), "Top"), nullptr);
    // One more link makes Top the 100th object on the way up, just past the limit.
    SceneObject& deeper = rt.scene().create("link", at);
    EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(deeper.transform(), "Top"), nullptr);
}

TEST_F(SceneHelpers, LayerGoesToEveryDescendantInactiveOnesToo) {
    Layers::define(9, "CoreTestLayer");
    SceneObject& root = rt.scene().create("root");
    SceneObject& hidden = rt.scene().create("hidden", &root);
    // The object below the inactive one is checked too, so the walk must neither skip inactive
    // objects nor stop at them.
    hidden.setActive(false);
    SceneObject& below = rt.scene().create("below", &hidden);
    clAuxFunctions::mSetLayerRecursively(root, "CoreTestLayer");
    for (SceneObject* o : {&root, &hidden, &below}) EXPECT_EQ(o->layer(), 9) << o->name();

    LogCapture logs;
    // An unknown name must leave the layer as it was and name the culprit in the log.
    clAuxFunctions::mSetLayerRecursively(root, "NoSuchLayer");
    EXPECT_EQ(root.layer(), 9);
    EXPECT_TRUE(logs.contains("NoSuchLayer"));
}

TEST_F(SceneHelpers, RaycastReportsAHitWithinReachOnTheMask) {
    Layers::define(10, "CoreRayLayer");
    SceneObject& wall = rt.scene().create("wall");
    wall.transform().setPosition({0, 2, 0});
    wall.setLayer(10);
    wall.addComponent<BoxCollider2D>();
    rt.step(0.016f);
    // The wall is centred two units up. A reach of 3 hits it and a reach of 1 falls short. The
    // last two rows miss for other reasons: the ray points away, or the mask leaves out layer 10.
    EXPECT_TRUE(clAuxFunctions::mRaycast({0, 0}, 3.0f, {0, 1}, Layers::mask("CoreRayLayer"), true));
    EXPECT_TRUE(clAuxFunctions::mRaycast({0, 0}, 3.0f, {0, 1}, kAllLayers, false));
    EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0}, 1.0f, {0, 1}, kAllLayers, false));
    EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0}, 3.0f, {0, -1}, kAllLayers, false));
    EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0}, 3.0f, {0, 1}, Layers::mask("Default"), false));
}

TEST_F(SceneHelpers, TextureOverrideTouchesOnlyThatRenderer) {
    auto sprite = Texture::fromPixels("sprite", 1, 1, {0xFF000000u});
    auto picture = Texture::fromPixels("picture", 1, 1, {0xFFFFFFFFu});
    SpriteRenderer& target = rt.scene().create("target").addComponent<SpriteRenderer>();
    SpriteRenderer& neighbour = rt.scene().create("neighbour").addComponent<SpriteRenderer>();
    target.texture = sprite;
    neighbour.texture = sprite;
    // The override changes what is shown but not the renderer's own texture field. The neighbour
    // starts with the same texture object, so a change made to the shared texture would show up
    // there.
    clAuxFunctions::mSetTextureOnSpriteRenderer(picture, target);
    EXPECT_EQ(target.shownTexture(), picture);
    EXPECT_EQ(target.texture, sprite);
    EXPECT_EQ(neighbour.shownTexture(), sprite);
}

TEST_F(SceneHelpers, TimeLeftUntilTheStartDaysMidnight) {
    const LocalDateTime lateEvening{2024, 3, 10, 23, 59, 0};
    EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(lateEvening, 0).count(), 60);
    for (int i = 0; i < 100; ++i) rt.step(0.3f);  // 30 s since start-up
    EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(lateEvening, 0).count(), 30);
    // The second argument sets the clock back by that many seconds: 23:59:30 less an hour is
    // 22:59:30, with 3630 seconds to go. A negative value sets it forward, so -31 below gives
    // 00:00:01 on the next day, and the result is 0 rather than a negative time.
    EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(lateEvening, 3600).count(), 3630);
    // Past midnight: the day is over.
    EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(lateEvening, -31).count(), 0);
    EXPECT_EQ(clAuxFunctions::mAvaliateTime24h({2024, 2, 28, 12, 0, 0}, 0).count(), 12 * 3600 - 30);
    // A whole day back lands on another day.
    EXPECT_EQ(clAuxFunctions::mAvaliateTime24h({2024, 3, 10, 12, 0, 0}, 86400).count(), 0);
}

}  // namespace
