// The desktop systems' HTTP, on libcurl: http:// and https:// (certificates checked), no
// redirects followed, the whole request within the time given.
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <memory>

namespace engine::http {
namespace {

bool curlReady() {
    // Once, on the first request; libcurl is never shut down before the program ends.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

std::string& testCertificates() {
    static std::string file;
    return file;
}

// Only the status line and headers matter: the body is refused at its first byte.
size_t refuseBody(char*, size_t, size_t, void*) { return 0; }

}  // namespace

int getStatus(const std::string& url, int timeoutMs) {
    if (url.empty() || timeoutMs <= 0 || !curlReady()) return -1;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return -1;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    // No signals: the game has threads of its own; name look-up runs on libcurl's own thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Gyrolane");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, refuseBody);
    if (!testCertificates().empty()) curl_easy_setopt(c, CURLOPT_CAINFO, testCertificates().c_str());
    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // A refused body still leaves a whole status line behind it.
    if ((result != CURLE_OK && result != CURLE_WRITE_ERROR) || status <= 0) return -1;
    return static_cast<int>(status);
}

void trustCertificatesForTests(const std::string& pemFile) { testCertificates() = pemFile; }

}  // namespace engine::http
