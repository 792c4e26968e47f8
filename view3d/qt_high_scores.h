/*
 * Two adapters put the high-score code's storage and dialog interfaces over the window's settings
 * store, turn host and memo. They own none of these, so the objects passed to the constructors
 * must outlive them.
 */
#pragma once
#include "high_scores.h"

class TTurnHost;
class QPlainTextEdit;
class QWidget;
class TSettingsStore;

// The high-score tables in the window's settings store.
class TStoreHighScores final : public HighScoreStore {
public:
    explicit TStoreHighScores(TSettingsStore& store) : store_(store) {}
    THighTable Load(const std::string& section) const override;
    // Returns the store's report of the write; table is overwritten in either case.
    bool Update(const std::string& section, const std::function<bool(THighTable&)>& change,
                THighTable& table) override;
    std::string FileName() const override;

private:
    TSettingsStore& store_;
};

// The input box, the application's error box and the table's memo.
class TWindowHighScoreHost final : public HighScoreHost {
public:
    TWindowHighScoreHost(QWidget* window, TTurnHost& host, QPlainTextEdit* memo)
        : window_(window), host_(host), memo_(memo)
    {
    }
    // Returns text itself when the box is cancelled.
    std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowLines(const std::vector<std::string>& lines) override;

private:
    QWidget* window_;
    TTurnHost& host_;
    QPlainTextEdit* memo_;
};
