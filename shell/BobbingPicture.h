#pragma once

// One bobbing picture of the About box: its top in twips and its direction.
// Value type, any thread.
struct BobbingPicture
{
    int top = 0;
    bool down = false;

    // One timer tick: move 50 twips, then turn when the move reached a bound. Turning only
    // after the move lets a picture pass a bound by up to 50 twips.
    void tick()
    {
        if (down) {
            top += 50;
            if (top >= 800)
                down = false;
        } else {
            top -= 50;
            if (top <= 120)
                down = true;
        }
    }
};
