// A small HTTP/1.1 server on 127.0.0.1 for tests: one thread per
// connection, answers chosen by path, and a gate that holds answers of
// "/hold" paths (and the second half of "/slow") until the test opens it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpTestServer {
public:
    struct Seen {
        std::string method, path, headers, body;
    };

    HttpTestServer() {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 32);
        socklen_t length = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { AcceptLoop(); });
    }

    ~HttpTestServer() {
        Open();
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_acceptor.join();
        for (std::thread& t : m_workers) t.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    void Open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_signal.notify_all();
    }

    // Waits, at most ten seconds, until `count` requests have arrived.
    bool WaitForRequests(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_signal.wait_for(lock, std::chrono::seconds(10), [&] { return m_seen.size() >= count; });
    }

    std::vector<Seen> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

private:
    void AcceptLoop() {
        for (;;) {
            const int client = accept(m_listen, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_workers.emplace_back([this, client] { Serve(client); });
        }
    }

    static bool SendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }

    static std::string HeaderValue(const std::string& headers, const char* name) {
        const size_t at = headers.find(std::string("\r\n") + name + ": ");
        if (at == std::string::npos) return {};
        const size_t start = at + std::strlen(name) + 4;
        return headers.substr(start, headers.find("\r\n", start) - start);
    }

    void WaitOpen() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_signal.wait(lock, [&] { return m_open; });
    }

    void Serve(int fd) {
        std::string data;
        char chunk[4096];
        size_t end;
        while ((end = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                close(fd);
                return;
            }
            data.append(chunk, size_t(n));
        }
        Seen seen;
        const std::string head = data.substr(0, end + 2);
        const size_t space = head.find(' ');
        seen.method = head.substr(0, space);
        seen.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        seen.headers = head.substr(head.find("\r\n"));
        const size_t bodyLength = size_t(std::atoi(HeaderValue(seen.headers, "Content-Length").c_str()));
        seen.body = data.substr(end + 4);
        while (seen.body.size() < bodyLength) {
            const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            seen.body.append(chunk, size_t(n));
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seen.push_back(seen);
            m_signal.notify_all();
        }
        Answer(fd, seen);
        close(fd);
    }

    void Answer(int fd, const Seen& seen) {
        const std::string& path = seen.path;
        std::string body, extra;
        bool announce = true;
        if (path.rfind("/hold", 0) == 0) {
            WaitOpen();
            body = "held";
        } else if (path == "/text") {
            body = "hello world";
            extra = "X-Test: yes\r\nX-Test: again\r\n";
        } else if (path == "/echo") {
            body = seen.body;
        } else if (path.rfind("/big/", 0) == 0) {
            body.assign(size_t(std::atoi(path.c_str() + 5)), 'b');
        } else if (path.rfind("/unannounced/", 0) == 0) {
            body.assign(size_t(std::atoi(path.c_str() + 13)), 'u');
            announce = false;
        } else if (path == "/slow") {
            const std::string half(1000, 's');
            SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2000\r\nConnection: close\r\n\r\n" + half);
            WaitOpen();
            SendAll(fd, half);
            return;
        }
        std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n" + extra;
        if (announce) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        SendAll(fd, head + "\r\n" + body);
    }

    int m_listen = -1;
    int m_port = 0;
    std::thread m_acceptor;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_signal;
    std::vector<Seen> m_seen;
    bool m_open = false;
};
