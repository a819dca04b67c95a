// One HTTP exchange, run to its end on the calling thread. The caller's
// sink receives the stages of the exchange and may cancel it at any time;
// nothing here keeps state between exchanges except the library's one-time
// start-up. TLS peers are always verified; proxies come from the usual
// environment variables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace http {

struct Request {
    const char* url = nullptr;
    const char* method = "GET";    // "GET", "POST", or any other token
    const char* headers = nullptr;  // "Name: value" lines ended by CR LF; may be null
    const uint8_t* body = nullptr;
    size_t bodyLength = 0;
    bool sendBody = false;
    bool formBody = false;  // sent as an URL-encoded form
    const char* agent = nullptr;
};

class Sink {
public:
    virtual ~Sink() = default;
    // The request is built and about to be sent.
    virtual void Opened() = 0;
    // The final response's status, its raw header block and the announced
    // body length (-1 when none); false refuses the response.
    virtual bool Headers(int32_t status, const char* raw, size_t length, int64_t contentLength) = 0;
    // A piece of the body; false stops the exchange.
    virtual bool Body(const uint8_t* bytes, size_t count) = 0;
    // Polled while the exchange runs, also while it waits on the network.
    virtual bool Cancelled() = 0;
};

// Once, on the main thread, before the first exchange.
bool GlobalInit();

// True when the whole response was read. Otherwise `error` holds why, as
// "<operation>: <reason>".
bool Perform(const Request& request, Sink& sink, char* error, size_t errorSize);

}  // namespace http
