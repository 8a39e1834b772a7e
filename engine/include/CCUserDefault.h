#pragma once
#include <functional>
#include <map>
#include <string>

namespace cocos2d {

// The player's saved values: "UserDefault.xml" in the writable path. Every set reaches disk at
// once and durably (temporary file, flush, rename); the sets of a batch reach it together, in one
// write, so a crash leaves either all of them or none. A damaged file is logged, kept aside as
// "UserDefault.xml.damaged-<seconds>" and the store starts from defaults. A write that fails (a full
// disk) keeps every value in memory, tells the save-failure handler and is tried again, whole, by
// the next set or flush.
class CCUserDefault {
public:
    static CCUserDefault* sharedUserDefault();
    // Forgets the instance; the next sharedUserDefault reads the file again.
    static void purgeSharedUserDefault();
    static const std::string& getXMLFilePath();
    static bool isXMLFileExist();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    // Every set already writes; this only tries again after a write that failed.
    void flush();

    // True while memory holds values the file lacks because their write failed.
    bool hasUnsavedValues() const { return m_unsaved; }
    // The failed step and the system's reason of the last failed write; empty once one succeeds.
    const std::string& lastSaveError() const { return m_saveError; }
    // Called on every failed write with the file's path and the reason (null: none). Kept across
    // purges: it belongs to the application, not to one loaded file. With a handler installed the
    // failure is a debug line of the log, since the application reports it.
    using SaveFailureHandler = std::function<void(const std::string& path, const std::string& reason)>;
    static void setSaveFailureHandler(SaveFailureHandler handler);

    // Sets between these two are held in memory and written in one go when the outermost batch
    // ends. Batches nest. endBatch returns whether the store could be written.
    void beginBatch();
    bool endBatch();

    // One batch for the life of a scope: the changes of one user action, saved all or nothing.
    class Batch final {
    public:
        Batch() : m_store(sharedUserDefault()) { m_store->beginBatch(); }
        ~Batch() { m_store->endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CCUserDefault* m_store;
    };

private:
    CCUserDefault();
    bool load();
    bool writeFile();
    void setValue(const char* key, const std::string& value);
    const std::string* find(const char* key) const;

    std::map<std::string, std::string> m_values;
    bool m_writable = true;
    bool m_unsaved = false;
    std::string m_saveError;
    int m_batchDepth = 0;
    bool m_batchChanged = false;
};

} // namespace cocos2d
