/*
 * Builds a tagged line from the product name, the sender's class and the message, then hands it to
 * the main log at the chosen level. The class name comes from run-time type information: it is
 * demangled, then stripped of template arguments and qualifiers. The overloads with a show flag
 * forward to the plain ones.
 */
#include "game/core/CustomLogger.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace Utilities::Helpers {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence the free deleter. On failure it gives null,
    // and the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

// "A::B<C::D>::E" -> "E": drop every template argument list, then everything up to the last "::".
std::string StripQualifiers(const std::string& name) {
    std::string flat;
    int depth = 0;
    for (char c : name) {
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0)
            flat += c;
    }
    // This must follow the removal of template arguments: in "A::B<C::D>" the last "::" lies
    // inside the brackets and would leave "D>" instead of "B".
    if (size_t colons = flat.rfind("::"); colons != std::string::npos) flat.erase(0, colons + 2);
    return flat;
}

}  // namespace

std::string CustomLogger::ShortClassName(const fc::Component* sender) {
    // typeid on a dereferenced null pointer throws, so null is answered first.
    if (!sender) return "null";
    // The dynamic type, so a call made from a base class's code still names the derived class.
    return StripQualifiers(Demangle(typeid(*sender).name()));
}

std::string CustomLogger::TextFormat(const fc::Component* sender, std::string_view message) {
    return fc::Format("[{0}][{1}] {2}", {fc::Log::Main().ProductName(), ShortClassName(sender), message});
}

void CustomLogger::Log(const fc::Component* sender, std::string_view message) {
    fc::Log::Main().Info(TextFormat(sender, message));
}

void CustomLogger::LogWarning(const fc::Component* sender, std::string_view message) {
    fc::Log::Main().Warning(TextFormat(sender, message));
}

void CustomLogger::LogError(const fc::Component* sender, std::string_view message) {
    fc::Log::Main().Error(TextFormat(sender, message));
}

void CustomLogger::Log(const fc::Component* sender, std::string_view message, bool show) {
    // When show is false no text is formatted, though the caller has already built the message.
    if (show) Log(sender, message);
}

void CustomLogger::LogWarning(const fc::Component* sender, std::string_view message, bool show) {
    if (show) LogWarning(sender, message);
}

void CustomLogger::LogError(const fc::Component* sender, std::string_view message, bool show) {
    if (show) LogError(sender, message);
}

}  // namespace Utilities::Helpers
