#pragma once
// Saved integers, floats and strings under string keys, kept in one JSON file (prefs.json) in a
// folder. Every change is written through at once and atomically, so the saved level survives a
// crash at any moment. A value read with another type than it was saved with reads as the default.
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace fc {

class BackgroundWriter;

class Preferences {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    // Loads `folder`/prefs.json. A missing file gives no values; a malformed one gives no values,
    // one warning, and is kept aside as prefs.json.corrupt. One that cannot be read (or kept
    // aside) gives no values and one warning, and is never written over: each save then fails
    // with an error. Temporary files of saves cut short by processes no longer running go.
    explicit Preferences(std::string folder);

    // $XDG_DATA_HOME/fruitcrowd, or ~/.local/share/fruitcrowd.
    static std::string DefaultFolder();

    // The game's instance; until SetUpMain is called it uses DefaultFolder().
    static Preferences& Main();
    static Preferences& SetUpMain(const std::string& folder);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);                // NaN and infinities are refused
    void SetString(const std::string& key, const std::string& value);  // must be UTF-8
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now; false (and an error in the log) when it could not be written. With
    // writes off the frame, hands the file to the writer thread instead: true once handed over.
    bool Save();

    // The game's frame never waits on the disk: every change is written atomically by a thread
    // of its own (the newest values win; the file holds old or new values, never neither). Write
    // failures are logged at the next save or Flush.
    void SetWritesOffTheFrame(bool on);
    // Waits until every change so far is on disk (or its write failed and was logged).
    void Flush();
    ~Preferences();

    const std::string& Folder() const { return _folder; }
    const std::string& FilePath() const { return _path; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void PutAside(const std::string& why);
    void ReportWriteError(const std::string& error) const;
    void ReportWriteErrors();
    void Set(const std::string& key, Value value);
    template <class T>
    const T* Find(const std::string& key) const;

    std::string _folder;
    std::string _path;
    std::map<std::string, Value> _values;
    std::string _unreadable;  // why the file on disk could not be read; it is then left alone
    std::unique_ptr<BackgroundWriter> _writer;
};

}  // namespace fc
