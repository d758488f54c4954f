#pragma once
// Tagged log lines: "[product][class] message", the class being the logging component's own.
#include <string>
#include <string_view>

namespace fc {
class Component;
}

namespace Utilities::Helpers {

class CustomLogger {
public:
    static void Log(const fc::Component* sender, std::string_view message);
    static void LogWarning(const fc::Component* sender, std::string_view message);
    static void LogError(const fc::Component* sender, std::string_view message);
    static void Log(const fc::Component* sender, std::string_view message, bool show);
    static void LogWarning(const fc::Component* sender, std::string_view message, bool show);
    static void LogError(const fc::Component* sender, std::string_view message, bool show);

    // The class name without namespaces or template arguments ("GameStateUI").
    static std::string ShortClassName(const fc::Component* sender);

private:
    static std::string TextFormat(const fc::Component* sender, std::string_view message);
};

}  // namespace Utilities::Helpers
