/*
 * Records the order in which component hooks run: a hook first appends its line to the trace, and
 * one that has an action set then runs it, so a test can act on the world from inside a hook.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

// A component that writes "<label>.<Hook>" to a shared trace, with optional actions per hook.
class Recorder : public engine::Component {
public:
    // Not owned. It must outlive the component, since OnDestroy writes to it as well; null turns
    // recording off.
    std::vector<std::string>* trace = nullptr;
    std::string label = "r";
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDestroy;
    bool throwInUpdate = false;

    Recorder() = default;
    Recorder(std::vector<std::string>* t, std::string l) : trace(t), label(std::move(l)) {}

protected:
    void Log(const char* hook)
    {
        if (trace) trace->push_back(label + "." + hook);
    }
    void Awake() override
    {
        Log("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override
    {
        Log("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override
    {
        Log("FixedUpdate");
        if (onFixedUpdate) onFixedUpdate(*this);
    }
    void Update() override
    {
        Log("Update");
        // Thrown after the line is written and before onUpdate, so the trace shows the call but
        // the action does not run.
        if (throwInUpdate) throw std::runtime_error("update failed in " + label);
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override
    {
        Log("LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override
    {
        Log("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationFocus(bool focus) override { Log(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Log("Quit"); }
};

inline Recorder* AddRecorder(engine::GameObject* g, std::vector<std::string>& trace, const std::string& label)
{
    // Passing both to the constructor sets them before any hook can run.
    return g->AddComponent<Recorder>(&trace, label);
}
