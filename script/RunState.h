#pragma once
// The state of one run: its parsed program, globals, value stack and the objects it created.
#include "script/Ast.h"
#include "script/Interpreter.h"
#include <memory>
#include <vector>

namespace zolvi {

// Value vars of the frames of one run, in chunks that never move.
class ValueStack
{
public:
    [[gnu::always_inline]] ScriptValue *push(int n)
    {
        if (m_base && m_used + n <= kChunk) {
            ScriptValue *p = m_base + m_used;
            m_used += n;
            return p;
        }
        return pushSlow(n);
    }
    void pop(ScriptValue *p, int n)
    {
        for (int i = 0; i < n; ++i)
            p[i].clear();
        if (n > kChunk) {
            m_large.pop_back();
            return;
        }
        m_used -= n;
        if (m_used == 0 && m_chunk > 0)
            previousChunk();
    }

private:
    static constexpr int kChunk = 8192;
    [[gnu::noinline]] ScriptValue *pushSlow(int n)
    {
        if (n > kChunk) {
            m_large.push_back(std::make_unique<ScriptValue[]>(size_t(n)));
            return m_large.back().get();
        }
        if (m_chunk >= 0)
            m_usedStack.push_back(m_used);
        ++m_chunk;
        if (size_t(m_chunk) >= m_chunks.size())
            m_chunks.push_back(std::make_unique<ScriptValue[]>(kChunk));
        m_base = m_chunks[size_t(m_chunk)].get();
        m_used = n;
        return m_base;
    }
    [[gnu::noinline]] void previousChunk()
    {
        --m_chunk;
        m_used = m_usedStack.back();
        m_usedStack.pop_back();
        m_base = m_chunks[size_t(m_chunk)].get();
    }
    std::vector<std::unique_ptr<ScriptValue[]>> m_chunks;
    std::vector<std::unique_ptr<ScriptValue[]>> m_large;
    std::vector<int> m_usedStack;
    ScriptValue *m_base = nullptr; // the current chunk
    int m_chunk = -1;
    int m_used = 0;
};

struct RunState
{
    Interpreter *interp = nullptr;
    RunState *top = nullptr;                 // the outermost run
    std::unique_ptr<Program> program;
    std::vector<ScriptValue> globals;
    ValueStack stack;
    std::vector<ScriptValue> handling;      // exceptions being handled (for a bare raise)
    std::vector<ScriptValue> created;       // script-owned objects, freed at the end of the top-level run
    QHash<QString, QString> unitSources;    // lower name -> source, asked once per top-level run
    std::shared_ptr<void> alive = std::make_shared<char>(); // expires with the run (event handlers)
    void track(const ScriptValue &v);
};

} // namespace zolvi
