#pragma once

#include <string>

namespace engine::http {

// A plain HTTP/1.1 GET. The status code of the answer, or -1 on any failure (bad address, no
// network, refused, timed out). Never blocks longer than `timeoutMs` in all.
int getStatus(const std::string& url, int timeoutMs);

}  // namespace engine::http
