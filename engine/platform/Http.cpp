/*
 * Runs web requests side by side on one curl multi handle without blocking the caller. The request
 * methods go through Start, which sets up an easy handle with its Transfer, files both in `active`
 * and returns the request at once. Poll must be called repeatedly to move the data: WriteBody
 * gathers the answer, and Complete records the outcome, releases the handle and finishes the
 * request. Transfers still in `active` at destruction are finished as cancelled.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

// Everything curl points at during one transfer. It lives on the heap, so moving its unique_ptr
// into `active` leaves those addresses valid.
struct Http::Transfer {
    std::shared_ptr<HttpRequest> request;
    std::string postBody;  // curl reads it in place until the transfer ends
    curl_slist* headers = nullptr;
    std::size_t cap = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t Http::WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string& body = transfer->request->body;
    // The cap is inclusive: with a cap of 1000 and 900 bytes held, 100 more are accepted and 101
    // abort. The flag tells Complete why, as curl itself reports just a write error.
    if (body.size() + bytes > transfer->cap) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body.append(data, bytes);
    return bytes;
}

namespace {
void GlobalInit() {
    // curl's global setup runs once per process, however many clients are made, and before the
    // first handle exists.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

Http::Http(HttpSettings settings) : config(std::move(settings)) {
    GlobalInit();
    multi = curl_multi_init();
    if (multi == nullptr) throw std::runtime_error("curl_multi_init failed");
}

Http::~Http() {
    // Each handle leaves the multi handle before it is cleaned up, and its header list is freed
    // after that. Finishing the request gives callers who still hold it an answer instead of an
    // endless wait.
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
        curl_slist_free_all(transfer->headers);
        transfer->request->Finish("cancelled: the web client shut down");
    }
    active.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

Http& Http::Instance() {
    auto* http = Runtime::Current().GetService<Http>();
    if (http == nullptr) throw std::logic_error("No web client is set up");
    return *http;
}

std::string Http::EncodeForm(const Fields& fields) {
    std::string out;
    auto append = [&](const std::string& text) {
        // The length is passed so that embedded zero bytes are escaped too. For an empty text curl
        // falls back to strlen, which also finds 0. The field "a b" with the value "1&2" becomes
        // a%20b=1%262.
        char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
        if (escaped == nullptr) throw std::bad_alloc();
        out += escaped;
        curl_free(escaped);
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += '&';
        append(fields[i].first);
        out += '=';
        append(fields[i].second);
    }
    return out;
}

std::shared_ptr<HttpRequest> Http::PostForm(std::string url, const Fields& fields) {
    std::string body = EncodeForm(fields);
    // Passing the address of a local is enough, because Start copies the body before it returns.
    return Start(std::move(url), HttpRequest::Kind::Text, &body,
                 "application/x-www-form-urlencoded; charset=utf-8");
}

std::shared_ptr<HttpRequest> Http::PostRaw(std::string url, std::string body, std::string_view contentType) {
    return Start(std::move(url), HttpRequest::Kind::Text, &body, contentType);
}

std::shared_ptr<HttpRequest> Http::Get(std::string url) {
    return Start(std::move(url), HttpRequest::Kind::Text, nullptr, {});
}

std::shared_ptr<HttpRequest> Http::GetPicture(std::string url) {
    return Start(std::move(url), HttpRequest::Kind::Picture, nullptr, {});
}

// Failures to set up are reported through the request, which then comes back already finished, so
// callers handle them like a failed transfer. A null `postBody` makes a GET; an empty body still
// makes a POST.
std::shared_ptr<HttpRequest> Http::Start(std::string url, HttpRequest::Kind kind, const std::string* postBody,
                                         std::string_view contentType) {
    auto request = std::make_shared<HttpRequest>(url, kind);
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        request->Finish("could not create a transfer");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->cap = config.maxBodyBytes;

    // A setting of 2.5 seconds becomes 2500. It bounds the whole transfer, connecting included;
    // curl takes a total of 0 as no limit.
    const long timeoutMs = static_cast<long>(config.timeoutSeconds * 1000.0);
    // curl copies string options such as this one, so `url` may end with the function; the POST
    // body is the exception.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Addresses can come from a server's answer (campaign pictures): only the web is reachable.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A transfer cancelled while its name is still being resolved leaves the resolver thread to finish
    // on its own instead of joining it: a resolver that never answers must not hold up quitting.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config.caFile.c_str());
    // Lets curl give up early when the server announces a larger size; WriteBody counts the bytes
    // for answers without an announced length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(config.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (postBody != nullptr) {
        // Copied into the transfer first, since POSTFIELDS stores only the pointer. The explicit
        // size lets the body contain zero bytes.
        transfer->postBody = *postBody;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->postBody.size()));
        std::string header = "Content-Type: " + std::string(contentType);
        transfer->headers = curl_slist_append(nullptr, header.c_str());
        // No "Expect: 100-continue" round trip for larger bodies.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }
    // The handle never joined the multi handle here, so it is cleaned up directly; the Transfer
    // goes with its unique_ptr on return.
    if (CURLMcode rc = curl_multi_add_handle(static_cast<CURLM*>(multi), easy); rc != CURLM_OK) {
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        request->Finish(std::string("could not start the transfer: ") + curl_multi_strerror(rc));
        return request;
    }
    active.emplace(easy, std::move(transfer));
    return request;
}

void Http::Poll() {
    if (active.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi), &running);
    int queued = 0;
    // One perform may end several transfers, so the queue is drained. Both message fields are read
    // before Complete removes the handle, because the message is invalid after that.
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi), &queued)) {
        if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, static_cast<int>(msg->data.result));
    }
}

int Http::PollEvents() {
    Poll();
    return 0;
}

void Http::OnQuit() {
    // Give transfers that finished this frame their answer; the rest are cancelled on destruction.
    Poll();
}

void Http::Complete(void* handle, int code) {
    auto it = active.find(handle);
    if (it == active.end()) return;
    // Taking the Transfer out of the map keeps it alive to the end of this function: the error
    // buffer, the header list and the `request` reference all depend on it.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    active.erase(it);
    CURL* easy = static_cast<CURL*>(handle);
    HttpRequest& request = *transfer->request;

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.status = status;
    // The string belongs to the easy handle, so it has to be read before the cleanup below.
    char* type = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr)
        request.contentType = type;

    std::string failure;
    const auto result = static_cast<CURLcode>(code);
    // Tested first, or an answer cut off by WriteBody would be described as a write error. The
    // partial body is dropped here; a 404 keeps its page in `body` next to the failure "HTTP 404".
    if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        failure = "answer larger than " + std::to_string(transfer->cap) + " bytes";
        request.body.clear();
    } else if (result != CURLE_OK) {
        failure = curl_easy_strerror(result);
        if (transfer->errorBuffer[0] != '\0') failure += std::string(": ") + transfer->errorBuffer;
    } else if (status < 200 || status > 299) {
        failure = "HTTP " + std::to_string(status);
    }

    // The order matters: out of the multi handle, then cleanup, then the headers, which curl uses
    // in place without copying.
    curl_multi_remove_handle(static_cast<CURLM*>(multi), easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(transfer->headers);
    request.Finish(std::move(failure));
}

}  // namespace eng
