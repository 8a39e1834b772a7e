#pragma once
#include <map>
#include <string>

namespace cocos2d {

// The player's saved values: "UserDefault.xml" in the writable path. Every set reaches disk at
// once and durably (temporary file, flush, rename); the sets of a batch reach it together, in one
// write, so a crash leaves either all of them or none. A damaged file is logged, kept aside as
// "UserDefault.xml.damaged-<seconds>" and the store starts from defaults.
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
    // Every set already writes; kept for callers of the 2.x API.
    void flush() {}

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
    int m_batchDepth = 0;
    bool m_batchChanged = false;
};

} // namespace cocos2d
