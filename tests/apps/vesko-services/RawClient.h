#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>

namespace services_test {

/// An answer as a hostile client reads it: the status, the body and, when the body is JSON, its document.
struct Answer {
    int status = 0; ///< 0: no answer came.
    std::string body;
    nlohmann::json json; ///< Discarded when the body is not JSON.

    std::string Error() const { return json.is_object() ? json.value("error", std::string()) : std::string(); }
    std::string Type() const { return json.is_object() ? json.value("type", std::string()) : std::string(); }
};

/// A client that sends exactly what it is told, whatever the game's own clients would: for the requests no
/// game sends. One new connection per request, as a flood from many ports would make them.
class RawClient {
public:
    explicit RawClient(std::string url)
        : m_url(std::move(url))
    {
        // A body the service refuses unread is cut off by its close: the client hears of it as a failed write,
        // not as a signal that ends the process.
        std::signal(SIGPIPE, SIG_IGN);
    }

    Answer Get(const std::string& target, const httplib::Headers& headers = {}) const
    {
        return Read(Client().Get(target.c_str(), headers));
    }
    Answer Post(const std::string& target, const std::string& body, const std::string& type,
        const httplib::Headers& headers = {}) const
    {
        return Read(Client().Post(target.c_str(), headers, body, type.c_str()));
    }
    Answer Upload(const std::string& target, const std::string& bytes, const std::string& session,
        const std::string& field = "data") const
    {
        httplib::MultipartFormDataItems items { { field, bytes, "upload.bin", "application/octet-stream" } };
        return Read(Client().Post(target.c_str(), Session(session), items));
    }
    Answer Delete(const std::string& target, const std::string& session) const
    {
        return Read(Client().Delete(target.c_str(), Session(session)));
    }
    static httplib::Headers Session(const std::string& session)
    {
        return session.empty() ? httplib::Headers {} : httplib::Headers { { "Authorization", "Session " + session } };
    }

    /// Sends the text as it is over a new connection and reads the answer until the service closes it (or a
    /// few seconds pass): for requests no HTTP client library would write.
    Answer Raw(const std::string& text) const
    {
        Answer answer;
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(Port()));
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        timeval wait { 5, 0 };
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            static_cast<void>(::send(socket, text.data(), text.size(), MSG_NOSIGNAL));
            char buffer[4096];
            for (ssize_t got = 0; !Whole(answer.body) && (got = ::recv(socket, buffer, sizeof buffer, 0)) > 0;)
                answer.body.append(buffer, static_cast<size_t>(got));
        }
        ::close(socket);
        if (answer.body.rfind("HTTP/1.1 ", 0) == 0) answer.status = std::stoi(answer.body.substr(9, 3));
        const size_t at = answer.body.find("\r\n\r\n");
        answer.body = at == std::string::npos ? std::string() : answer.body.substr(at + 4);
        answer.json = nlohmann::json::parse(answer.body, nullptr, false);
        return answer;
    }

    int Port() const { return std::stoi(m_url.substr(m_url.rfind(':') + 1)); }

    /// Whether the text holds a whole answer: its headers and as much body as they say.
    static bool Whole(const std::string& text)
    {
        const size_t end = text.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        const std::string headers = text.substr(0, end);
        size_t at = headers.find("Content-Length: ");
        if (at == std::string::npos) at = headers.find("content-length: ");
        if (at == std::string::npos) return false;
        return text.size() - end - 4 >= std::stoul(headers.substr(at + 16));
    }

private:
    httplib::Client Client() const
    {
        httplib::Client client(m_url);
        client.set_keep_alive(false);
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(10, 0);
        return client;
    }
    static Answer Read(const httplib::Result& result)
    {
        Answer answer;
        if (!result) return answer;
        answer.status = result->status;
        answer.body = result->body;
        answer.json = nlohmann::json::parse(answer.body, nullptr, false);
        return answer;
    }

    std::string m_url;
};

} // namespace services_test
