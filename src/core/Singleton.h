// One instance of T, made on first use and kept for the whole run.
#pragma once

template <class T>
class cSingletonTemplate {
public:
    static T* getInstance()
    {
        if (!mInstance)
            mInstance = new T;
        return mInstance;
    }

private:
    // Only T itself may derive from its singleton.
    friend T;
    cSingletonTemplate() = default;
    ~cSingletonTemplate() = default;
    cSingletonTemplate(const cSingletonTemplate&) = delete;
    cSingletonTemplate& operator=(const cSingletonTemplate&) = delete;

    static inline T* mInstance = nullptr;
};
