#pragma once
// The model's seams, plugged into the shell: tracking, the dollar balance report and the version code go to the
// host bridge; the model's bad-input reports go to the engine log. Its debug texts stay discarded.
struct ModelHooks {
    static void Install();
    static void Uninstall();
};
