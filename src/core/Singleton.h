// One instance of T, made on first use and kept for the whole run.
#pragma once

template <class T>
class cSingletonTemplate {
public:
    cSingletonTemplate(const cSingletonTemplate&) = delete;
    cSingletonTemplate& operator=(const cSingletonTemplate&) = delete;

    static T* getInstance()
    {
        if (!mInstance)
            mInstance = new T;
        return mInstance;
    }

protected:
    cSingletonTemplate() = default;
    ~cSingletonTemplate() = default;

private:
    static inline T* mInstance = nullptr;
};
