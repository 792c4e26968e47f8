#pragma once
#include <string>

// What the engine needs of the application that hosts it. Without a host the engine
// processes nothing, never terminates and shows no boxes.
class AppPump {
public:
    virtual ~AppPump() = default;
    virtual void ProcessMessages() = 0;
    virtual bool Terminated() const = 0;
    // A modal error box with one OK button.
    virtual void ShowError(const std::string& text) = 0;
};
