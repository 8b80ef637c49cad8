#pragma once
// The automation command that reports the process's memory, read-only: `memory` answers the resident
// set now and its peak so far, in KiB, as the kernel counts them, the scene objects alive and the keys
// of the store, so that a long scripted session can show whether memory grows from job to job and what
// holds it.
namespace eng {

class AutomationDriver;
class Prefs;

class MemoryCommands {
public:
    static void Register(AutomationDriver& driver, Prefs& store);
};

}  // namespace eng
