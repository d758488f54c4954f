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
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

// "A::B<C::D>" -> "B": drop template arguments, then everything up to the last "::".
std::string StripQualifiers(std::string name) {
    if (size_t lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    if (size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace

std::string CustomLogger::ShortClassName(const fc::Component* sender) {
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
    if (show) Log(sender, message);
}

void CustomLogger::LogWarning(const fc::Component* sender, std::string_view message, bool show) {
    if (show) LogWarning(sender, message);
}

void CustomLogger::LogError(const fc::Component* sender, std::string_view message, bool show) {
    if (show) LogError(sender, message);
}

}  // namespace Utilities::Helpers
