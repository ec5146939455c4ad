#include "support/scripted_devices.h"

namespace sky {

template <class T> static std::vector<T> drain(std::deque<T>& q)
{
    std::vector<T> out(q.begin(), q.end());
    q.clear();
    return out;
}

int ScriptedDialogs::text_input(const std::string& title, const std::string& initial)
{
    const int id = next_id_++;
    asked.push_back({id, title, initial});
    return id;
}

std::vector<DialogAnswer> ScriptedDialogs::take_answers() { return drain(answers_); }

void ScriptedDialogs::answer(int id, bool accepted, std::string text)
{
    answers_.push_back({id, accepted, std::move(text)});
}

std::vector<SensorReading> ScriptedSensors::take_readings() { return drain(readings_); }

int ScriptedSystem::load_image(const std::string& url)
{
    image_urls.push_back(url);
    return next_id_++;
}

std::vector<ImageLoaded> ScriptedSystem::take_images() { return drain(done_); }

void ScriptedSystem::image_done(int id, bool ok, std::string sprite) { done_.push_back({id, ok, std::move(sprite)}); }

} // namespace sky
