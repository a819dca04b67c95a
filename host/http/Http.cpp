#include "host/http/Http.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace http {

namespace {

// Enough for the redirects a web server sends in practice, not a loop.
constexpr long MAX_REDIRECTS = 8;
constexpr long CONNECT_TIMEOUT_SECONDS = 30;

struct Exchange {
    Sink* sink;
    CURL* curl;
    std::string headerBlock;
    bool headersDelivered = false;
    bool refused = false;
};

void SetError(char* error, size_t size, const char* operation, const char* reason) {
    if (error && size > 0) std::snprintf(error, size, "%s: %s", operation, reason);
}

bool DeliverHeaders(Exchange& exchange) {
    if (exchange.headersDelivered) return true;
    exchange.headersDelivered = true;
    long status = 0;
    curl_off_t length = -1;
    curl_easy_getinfo(exchange.curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(exchange.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (!exchange.sink->Headers(int32_t(status), exchange.headerBlock.c_str(), exchange.headerBlock.size(),
                                length < 0 ? -1 : int64_t(length))) {
        exchange.refused = true;
        return false;
    }
    return true;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto& exchange = *static_cast<Exchange*>(user);
    const size_t bytes = size * count;
    // Each response of a redirect chain starts its own block; the last one counts.
    if (bytes >= 5 && std::memcmp(data, "HTTP/", 5) == 0) exchange.headerBlock.clear();
    exchange.headerBlock.append(data, bytes);
    return bytes;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& exchange = *static_cast<Exchange*>(user);
    const size_t bytes = size * count;
    if (!DeliverHeaders(exchange)) return 0;
    if (!exchange.sink->Body(reinterpret_cast<const uint8_t*>(data), bytes)) {
        exchange.refused = true;
        return 0;
    }
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Exchange*>(user)->sink->Cancelled() ? 1 : 0;
}

bool IsContentLength(const char* line, size_t length) {
    constexpr char NAME[] = "content-length:";
    return length >= sizeof NAME - 1 && strncasecmp(line, NAME, sizeof NAME - 1) == 0;
}

// Splits the caller's header text at CR and LF so no line can smuggle another.
// The body's length is always announced from the bytes actually sent: a
// caller's own figure that disagrees would leave the server waiting for
// bytes that never come, or reading the next request as body.
curl_slist* HeaderList(const char* text, bool formBody) {
    curl_slist* list = nullptr;
    if (formBody) list = curl_slist_append(list, "Content-Type: application/x-www-form-urlencoded");
    // A body is sent at once rather than after the server's go-ahead.
    list = curl_slist_append(list, "Expect:");
    if (!text) return list;
    const char* line = text;
    for (const char* p = text;; ++p) {
        if (*p == '\r' || *p == '\n' || *p == '\0') {
            if (p > line && !IsContentLength(line, size_t(p - line)))
                list = curl_slist_append(list, std::string(line, size_t(p - line)).c_str());
            if (*p == '\0') break;
            line = p + 1;
        }
    }
    return list;
}

// A URL the library accepts, with plain HTTP on port 443 turned into TLS.
bool NormaliseUrl(const char* url, std::string* out, char* error, size_t errorSize) {
    CURLU* parts = curl_url();
    if (!parts) {
        SetError(error, errorSize, "CrackUrl", "out of memory");
        return false;
    }
    CURLUcode code = curl_url_set(parts, CURLUPART_URL, url, 0);
    char* host = nullptr;
    if (code == CURLUE_OK) code = curl_url_get(parts, CURLUPART_HOST, &host, 0);
    if (code != CURLUE_OK) {
        SetError(error, errorSize, "CrackUrl", curl_url_strerror(code));
        curl_url_cleanup(parts);
        return false;
    }
    curl_free(host);
    char* port = nullptr;
    if (curl_url_get(parts, CURLUPART_PORT, &port, 0) == CURLUE_OK) {
        if (std::strcmp(port, "443") == 0) curl_url_set(parts, CURLUPART_SCHEME, "https", 0);
        curl_free(port);
    }
    char* whole = nullptr;
    code = curl_url_get(parts, CURLUPART_URL, &whole, 0);
    if (code == CURLUE_OK) *out = whole;
    curl_free(whole);
    curl_url_cleanup(parts);
    if (code != CURLUE_OK) SetError(error, errorSize, "CrackUrl", curl_url_strerror(code));
    return code == CURLUE_OK;
}

}  // namespace

bool GlobalInit() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

bool Perform(const Request& request, Sink& sink, char* error, size_t errorSize) {
    if (error && errorSize > 0) error[0] = '\0';
    if (!GlobalInit()) {
        SetError(error, errorSize, "Open", "the HTTP library could not start");
        return false;
    }
    std::string url;
    if (!request.url || !NormaliseUrl(request.url, &url, error, errorSize)) return false;

    CURL* curl = curl_easy_init();
    if (!curl) {
        SetError(error, errorSize, "Open", "out of memory");
        return false;
    }
    Exchange exchange{&sink, curl, {}, false, false};
    const char* method = request.method ? request.method : "GET";
    const bool isGet = std::strcmp(method, "GET") == 0;
    const bool isPost = std::strcmp(method, "POST") == 0;
    curl_slist* headers = HeaderList(request.headers, request.formBody);

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    if (request.agent) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.agent);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
    if (request.sendBody) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.bodyLength));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body ? reinterpret_cast<const char*>(request.body) : "");
        if (!isPost) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    } else if (isGet) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (std::strcmp(method, "HEAD") == 0) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    }

    sink.Opened();
    const CURLcode code = curl_easy_perform(curl);
    bool ok = code == CURLE_OK;
    if (ok) ok = DeliverHeaders(exchange);
    if (!ok) {
        if (exchange.refused)
            SetError(error, errorSize, "ReadResponse", "the response was refused");
        else if (code == CURLE_ABORTED_BY_CALLBACK)
            SetError(error, errorSize, "SendRequest", "cancelled");
        else
            SetError(error, errorSize, exchange.headersDelivered ? "ReadResponse" : "SendRequest",
                     curl_easy_strerror(code));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return ok;
}

}  // namespace http
