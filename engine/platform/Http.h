#pragma once

#include <string>

namespace engine::http {

// An HTTP GET of `url`, for its status code alone; -1 on any failure (bad address, no network,
// refused, timed out, a bad certificate). Never blocks longer than `timeoutMs` in all. The
// desktop systems speak http:// and https:// (posix/, on libcurl); Android speaks http://.
int getStatus(const std::string& url, int timeoutMs);

// For tests: https certificates are checked against the certificates in this file (PEM) instead
// of the system's; empty goes back to the system's.
void trustCertificatesForTests(const std::string& pemFile);

}  // namespace engine::http
