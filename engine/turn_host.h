#pragma once
#include <functional>
#include <string>

// What the engine needs of the application that hosts it. A host that runs steps has a loop of
// its own: the engine asks it to run the next step, and the computer thinks on a thread of its
// own whose result the host hands back to the engine's thread. Without such a host every entry
// point runs its steps to the end in a plain loop, and the computer thinks inside its step.
class TTurnHost {
public:
    virtual ~TTurnHost() = default;
    virtual bool RunsSteps() const { return false; }
    // Call TGkuvek::RunStep soon, from the host's own loop, never from inside this call.
    virtual void ScheduleStep() {}
    // Called on the search thread: run `call` on the engine's thread soon.
    virtual void Post(std::function<void()> call) { (void)call; }
    // A modal error box with one OK button.
    virtual void ShowError(const std::string& text) = 0;
    // The engine's operations have all returned (the turn chain is back at depth 0, or the last display holding
    // the turn let it go): what waited for that may run now, from the host's own loop; the history, the turn
    // and the state may have changed.
    virtual void ChainUnwound() {}
    // A new game was asked for: the host starts it once no engine operation runs.
    virtual void GameRequested() {}
};
