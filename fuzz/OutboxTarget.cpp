#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics/EventQueue.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/Scratch.h"

namespace fc::fuzz {

namespace fs = std::filesystem;
using analytics::EventQueue;

namespace {
constexpr uint64_t kTopSeq = 0x7FFFFFFFFFFFFFFFull;  // the collector's range ends here

// The NUL-separated parts of the input; missing ones are empty.
std::vector<std::string_view> Parts(std::string_view all, size_t n) {
    std::vector<std::string_view> parts;
    for (size_t i = 0; i < n; ++i) {
        size_t nul = i + 1 < n ? all.find('\0') : std::string_view::npos;
        parts.push_back(all.substr(0, nul));
        all = nul == std::string_view::npos ? std::string_view() : all.substr(nul + 1);
    }
    return parts;
}

uint64_t SeqOf(const std::string& text) {
    auto e = nlohmann::json::parse(text, nullptr, false);
    return e.is_object() && e.value("seq", nlohmann::json()).is_number_unsigned() ? e["seq"].get<uint64_t>() : 0;
}
std::string IdOf(const std::string& text) {
    auto e = nlohmann::json::parse(text, nullptr, false);
    return e.is_object() && e.value("id", nlohmann::json()).is_string() ? e["id"].get<std::string>() : "";
}
}  // namespace

std::string OutboxTarget(const uint8_t* data, size_t size) {
    const fs::path folder = ScratchFolder("outbox");
    for (auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    auto parts = Parts(std::string_view(reinterpret_cast<const char*>(data), size), 4);
    WriteBytes(folder / "outbox.jsonl", parts[0].data(), parts[0].size());
    if (!parts[1].empty()) WriteBytes(folder / "outbox.state", parts[1].data(), parts[1].size());
    if (!parts[2].empty()) WriteBytes(folder / "install-id", parts[2].data(), parts[2].size());
    const std::string_view ops = parts[3];

    // What the files held at the start: under the same install id, no new event may take a number
    // the collector may already have seen.
    std::string startInstall(parts[2]);
    while (!startInstall.empty() && (startInstall.back() == '\n' || startInstall.back() == ' '))
        startInstall.pop_back();
    uint64_t seenBefore = 0;
    for (std::string_view rest = parts[0]; !rest.empty();) {
        size_t nl = rest.find('\n');
        seenBefore = std::max(seenBefore, SeqOf(std::string(rest.substr(0, nl))));
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    }
    if (auto state = nlohmann::json::parse(parts[1], nullptr, false);
        state.is_object() && state.value("done", nlohmann::json()).is_number_unsigned())
        seenBefore = std::max(seenBefore, state["done"].get<uint64_t>());

    const EventQueue::Options options{folder.string(), 100000, 7};
    auto queue = std::make_unique<EventQueue>(options);
    if (!queue->Open().empty()) return "";  // a folder it cannot use: memory only, nothing to check
    const bool sameInstall = queue->InstallId() == startInstall;
    std::set<std::string> pushed, waiting, delivered;

    // Everything pushed and not delivered waits; nothing delivered waits again; every number is in range.
    auto check = [&](const char* when) -> std::string {
        std::set<std::string> seen;
        for (const std::string& text : queue->Peek(1000000).events) {
            const uint64_t seq = SeqOf(text);
            if (seq == 0 || seq > kTopSeq) return std::string(when) + ": a waiting event's number is out of range";
            const std::string id = IdOf(text);
            if (pushed.count(id) && delivered.count(id))
                return std::string(when) + ": a delivered event waits again: " + id;
            seen.insert(id);
        }
        for (const std::string& id : waiting)
            if (!seen.count(id)) return std::string(when) + ": a waiting event was lost: " + id;
        return "";
    };

    for (unsigned char op : ops) {
        switch (op % 4) {
            case 0: {
                std::string id = queue->Push("game-analytics", {{"event", "progression"}, {"n", op}});
                if (id.empty()) break;  // dropped, counted
                if (!pushed.insert(id).second) return "an id was given twice: " + id;
                const uint64_t seq = std::stoull(id.substr(id.rfind('-') + 1));
                if (seq == 0 || seq > kTopSeq) return "a new event's number is out of range: " + id;
                if (sameInstall && id.rfind(startInstall + "-", 0) == 0 && seq <= seenBefore)
                    return "a new event took a number the files had seen: " + id;
                waiting.insert(id);
                break;
            }
            case 1:
            case 3: {
                auto batch = queue->Peek(1 + op / 4);
                if (batch.events.empty()) break;
                for (const std::string& text : batch.events)
                    if (const std::string id = IdOf(text); pushed.count(id)) {
                        waiting.erase(id);
                        delivered.insert(id);
                    }
                queue->Ack(batch.lastSeq, op % 4 == 3);
                break;
            }
            case 2:
                queue.reset();
                queue = std::make_unique<EventQueue>(options);
                if (std::string why = queue->Open(); !why.empty()) return "a restart could not open: " + why;
                if (std::string why = check("after a restart"); !why.empty()) return why;
                break;
        }
    }
    if (std::string why = check("at the end"); !why.empty()) return why;
    queue.reset();
    queue = std::make_unique<EventQueue>(options);
    if (std::string why = queue->Open(); !why.empty()) return "the last restart could not open: " + why;
    return check("after the last restart");
}

}  // namespace fc::fuzz
