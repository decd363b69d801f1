#pragma once
// A sound in memory: mono samples in -1..1 at a sample rate, with a name for log
// lines. A clip never changes once made, so sources and scenes share it through
// AudioClipPtr.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace rb {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    // A sample rate below 1 logs an error and gives null.
    static AudioClipPtr Create(std::string name, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // samples per second
    std::size_t samples() const { return data_.size(); }
    float length() const { return static_cast<float>(data_.size()) / frequency_; }
    const std::vector<float>& data() const { return data_; }

    // The sound at a fractional sample position, straight between neighbours. Past the
    // end it is silent, or wraps round to the start when `loop` is set.
    float SampleAt(double position, bool loop) const;

    AudioClip(std::string name, int frequency, std::vector<float> samples)
        : name_(std::move(name)), frequency_(frequency), data_(std::move(samples)) {}

  private:
    std::string name_;
    int frequency_;
    std::vector<float> data_;
};

}  // namespace rb
