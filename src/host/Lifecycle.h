// Sends an application to the background and back, never twice the same way.
#pragma once

namespace engine {
class Application;
}

namespace host {

class Lifecycle {
public:
    explicit Lifecycle(engine::Application& application) : mApplication(application) {}

    /// Returns once what the application started on leaving, such as a cloud save, is done.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return mInBackground; }

private:
    engine::Application& mApplication;
    bool mInBackground = false;
};

} // namespace host
