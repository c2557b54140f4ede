#pragma once
// The sound of a screen closing: the close action most screens give their popup base.
void PlayCloseSound();
