#include "app/ProgressCtrl.h"

#include <algorithm>

ProgressCtrl::ProgressCtrl(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    Show();
}

void ProgressCtrl::SetRange32(int lower, int upper)
{
    lower_ = lower;
    upper_ = upper;
    position_ = std::clamp(position_, std::min(lower_, upper_), std::max(lower_, upper_));
    Show();
}

void ProgressCtrl::GetRange(int& lower, int& upper) const
{
    lower = lower_;
    upper = upper_;
}

int ProgressCtrl::SetPos(int position)
{
    const int previous = position_;
    position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
    Show();
    return previous;
}

void ProgressCtrl::Show()
{
    // A range without width would make the bar an endless busy indicator.
    if (upper_ > lower_) {
        setRange(lower_, upper_);
        setValue(position_);
    } else {
        setRange(0, 1);
        setValue(0);
    }
}
