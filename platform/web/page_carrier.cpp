/*
 * Hands bytes to the browser as a download and reads a file back through a chooser. Sending
 * finishes within the call, while receive only stores its callback and opens the chooser. The
 * page's script later calls kigyo_file_chosen, which wraps the bytes and passes them to the static
 * chosen, and that finds the waiting carrier through the open pointer.
 */
#include "platform/web/page_carrier.hpp"

#include <emscripten.h>

namespace eng::web {
namespace {

PageCarrier* open = nullptr;

} // namespace

// clang-format off
EM_JS(void, kigyo_download, (const char* name, const char* bytes, int size), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "application/octet-stream"});
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
});

// The file's bytes are on the heap only during the call to kigyo_file_chosen, so that function
// must copy them. At least one byte is allocated so that an empty file still has a non-null
// address and arrives as an empty string, not as no file.
EM_JS(void, kigyo_choose_file, (const char* extension, int maxBytes), {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = UTF8ToString(extension);
    input.style.display = "none";
    const answer = (bytes) => {
        input.remove();
        if (!bytes) { Module._kigyo_file_chosen(0, -1); return; }
        const at = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, at);
        Module._kigyo_file_chosen(at, bytes.length);
        _free(at);
    };
    input.addEventListener("change", () => {
        const file = input.files && input.files[0];
        if (!file || file.size > maxBytes) { answer(null); return; }
        file.arrayBuffer().then((b) => answer(new Uint8Array(b)), () => answer(null));
    });
    input.addEventListener("cancel", () => answer(null));
    document.body.appendChild(input);
    input.click();
});
// clang-format on

PageCarrier::PageCarrier() {
    open = this;
}

PageCarrier::~PageCarrier() {
    // A carrier constructed later may have taken the pointer, and it must stay registered.
    if (open == this) open = nullptr;
}

void PageCarrier::send(const std::string& name, std::string_view content, std::function<void(Sent)> done) {
    // The script copies the bytes into a Blob before it returns, so content need not outlive this
    // call.
    kigyo_download(name.c_str(), content.data(), static_cast<int>(content.size()));
    // The browser shows the download itself.
    done({true, {}});
}

void PageCarrier::receive(const std::string& extension, std::function<void(Received)> done) {
    waiting_ = std::move(done);
    kigyo_choose_file(extension.c_str(), static_cast<int>(kMaxBytes));
}

void PageCarrier::chosen(std::optional<std::string> content, std::string from) {
    if (!open || !open->waiting_) return;
    // Emptied before the call, so the callback may itself start another receive without its new
    // callback being wiped.
    auto done = std::exchange(open->waiting_, nullptr);
    done({std::move(content), std::move(from)});
}

} // namespace eng::web

extern "C" {

// size -1: no file was taken.
EMSCRIPTEN_KEEPALIVE void kigyo_file_chosen(const char* bytes, int size) {
    std::optional<std::string> content;
    if (bytes && size >= 0) content.emplace(bytes, static_cast<std::size_t>(size));
    eng::web::PageCarrier::chosen(std::move(content), "the page's file chooser");
}
}
