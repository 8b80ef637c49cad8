#pragma once
// The web client: form posts, raw JSON posts and downloads of texts and pictures over libcurl's multi
// interface, polled once per frame on the main thread (no threads, no locks). Certificates are always
// verified, against the system's trust store or the certificate file of the settings.
//
//   Task Send(Http& http) {
//       auto request = http.PostForm(url, {{"platform", "android"}, {"gamename", name}});
//       co_await WaitFor(request);
//       if (!request->succeeded()) Log::Warning(request->error);
//   }
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/platform/HttpRequest.h"

namespace eng {

struct HttpSettings {
    double timeoutSeconds = 15;
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;
    // PEM file of trusted certificates; empty: the system's trust store.
    std::string caFile;
};

class Http final : public Subsystem {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    explicit Http(HttpSettings settings = {});
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // The client of the current runtime (the one the engine set up).
    static Http& Instance();

    // application/x-www-form-urlencoded, UTF-8, every name and value percent-encoded, fields in order.
    std::shared_ptr<HttpRequest> PostForm(std::string url, const Fields& fields);
    std::shared_ptr<HttpRequest> PostRaw(std::string url, std::string body,
                                         std::string_view contentType = "application/json");
    std::shared_ptr<HttpRequest> Get(std::string url);
    // A GET whose answer is decoded into request->picture.
    std::shared_ptr<HttpRequest> GetPicture(std::string url);

    // The form body PostForm sends.
    static std::string EncodeForm(const Fields& fields);

    const HttpSettings& settings() const { return config; }
    void SetCaFile(std::string path) { config.caFile = std::move(path); }
    void SetTimeout(double seconds) { config.timeoutSeconds = seconds; }
    std::size_t activeCount() const { return active.size(); }

    // Advances every transfer without waiting and finishes those that ended.
    void Poll();
    int PollEvents() override;
    void OnQuit() override;

private:
    struct Transfer;
    std::shared_ptr<HttpRequest> Start(std::string url, HttpRequest::Kind kind, const std::string* postBody,
                                       std::string_view contentType);
    void Complete(void* easy, int curlCode);
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* transfer);

    HttpSettings config;
    void* multi = nullptr;
    std::unordered_map<void*, std::unique_ptr<Transfer>> active;
};

}  // namespace eng
