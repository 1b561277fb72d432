/*
 * Turns the plan's files, loose pictures and sheets into jobs, and runs those whose key is not in
 * the last run's manifest or whose files have gone. Each job's key covers what goes into it, so an
 * unchanged key means unchanged output. bakeAll() first records the jobs that still hold, then
 * deletes outdated files, and then runs the due jobs in parallel. A job takes its files from the
 * cache or makes them, and enters the manifest after they are written.
 */
#include "pipeline/Oven.h"

#include "pipeline/Parallel.h"
#include "pipeline/Sheet.h"

namespace bake {
namespace {

using Files = std::vector<OutputFile>;

/// One file, or a sheet with its pages.
struct Job {
    Hash key;
    std::function<Files()> make;
    // Rendered ahead of the job. Empty for a loose picture, whose job is that rendering itself.
    std::vector<std::string> pictures;
    bool worthCaching = true;
};

/// The paths that each job wrote, by the job's key. It is kept in the output folder.
using Manifest = std::map<std::string, std::vector<std::string>>;
constexpr std::string_view kManifestName = ".manifest";

Manifest readManifest(const fs::path& out)
{
    Manifest manifest;
    if (fs::exists(out / kManifestName))
        for (const Row& row : readRows(out / kManifestName))
            manifest[row.cells[0]].assign(row.cells.begin() + 1, row.cells.end());
    return manifest;
}

// One line for each job: the key, then its paths, parted by tabs. The map is sorted, so the order
// in which threads finish does not show in the file.
void writeManifest(const fs::path& out, const Manifest& manifest)
{
    std::string text;
    for (const auto& [key, paths] : manifest) {
        text += key;
        for (const std::string& path : paths)
            text += '\t' + path;
        text += '\n';
    }
    writeFile(out / kManifestName, text);
}

Job sheetJob(const Plan& plan, Studio& studio, const std::string& sheet)
{
    const int pageSide = plan.pageSide(sheet) > 0 ? plan.pageSide(sheet) : kPageSide;
    Job job{Hash().add(sheet).add(pageSide).add(codeStamp("pipeline"))};
    // The studio has already reported the pictures that it left out, and the sheet is packed from
    // the others.
    for (const std::string& name : plan.sheets().at(sheet))
        if (studio.has(name)) {
            job.key.add(name).add(studio.key(name));
            job.pictures.push_back(name);
        }
    // The name and the list are copied, since the closure runs long after this function has
    // returned. The plan and the studio are only referred to and must outlive it.
    job.make = [&plan, &studio, sheet, pageSide, names = job.pictures] {
        std::vector<SheetPicture> pictures;
        for (const std::string& name : names)
            pictures.push_back({name, &studio.image(name), plan.pictures().at(name).where});
        return packSheet(sheet, pictures, pageSide);
    };
    return job;
}

std::vector<Job> listJobs(const Plan& plan, Studio& studio)
{
    std::vector<Job> jobs;
    for (const auto& [path, file] : plan.files()) {
        Hash key = Hash(file.key).add(path);
        for (const std::string& name : file.embeds) {
            if (!studio.has(name))
                file.where.fail("there is no picture '" + name + "' to embed");
            key.add(studio.key(name));
        }
        // Refers to the plan's own entries, so the plan's files must stay as they are until the
        // jobs have run.
        const auto make = [&studio, &path, &file] {
            Embedded embedded;
            for (const std::string& name : file.embeds)
                embedded[name] = &studio.image(name);
            return Files{{path, file.make(embedded)}};
        };
        jobs.push_back({key, make, file.embeds, file.worthCaching});
    }
    for (const auto& entry : plan.pictures()) {
        const std::string& name = entry.first;
        const auto make = [&studio, &name] { return Files{{name, studio.image(name).toPng()}}; };
        if (entry.second.sheet.empty() && studio.has(name))
            jobs.push_back({Hash(studio.key(name)).add(name), make});
    }
    for (const auto& entry : plan.sheets())
        jobs.push_back(sheetJob(plan, studio, entry.first));
    return jobs;
}

Files fetchOrMake(const Job& job, Cache& cache)
{
    if (!job.worthCaching)
        return job.make();
    Files files;
    if (const auto entry = cache.load(job.key)) {
        // Fields alternate between path and bytes, so four of them make two files. Comparing i + 1
        // keeps an empty entry or an odd last field from being read past the end.
        for (size_t i = 0; i + 1 < entry->size(); i += 2)
            files.push_back({(*entry)[i], (*entry)[i + 1]});
        return files;
    }
    files = job.make();
    Cache::Entry entry;
    for (const OutputFile& file : files)
        entry.insert(entry.end(), {file.path, file.bytes});
    cache.store(job.key, entry);
    return files;
}

/// Deletes the files of the jobs that are no longer planned.
void removeOutdated(const fs::path& out, const Manifest& before, const Manifest& kept)
{
    for (const auto& [key, paths] : before)
        if (!kept.contains(key))
            for (const std::string& path : paths)
                fs::remove(out / path);
}

} // namespace

int bakeAll(Plan& plan, Studio& studio, Cache& cache, const fs::path& out)
{
    const Manifest before = readManifest(out);
    const auto exists = [&](const std::string& path) { return fs::exists(out / path); };
    Manifest manifest;
    std::vector<Job> due;
    for (Job& job : listJobs(plan, studio)) {
        const auto done = before.find(job.key.text());
        // A known key is not enough: a file deleted from the output folder makes its job due
        // again.
        if (done != before.end() && std::ranges::all_of(done->second, exists))
            manifest.insert(*done);
        else
            due.push_back(std::move(job));
    }
    // The manifest holds just entries taken over from the old one, so equal sizes mean that none
    // is outdated.
    if (due.empty() && manifest.size() == before.size())
        return 0;
    // Recorded before any file changes, so that an interrupted run cannot pass for a finished one.
    writeManifest(out, manifest);
    // This must come before the jobs run. A job whose key changed usually writes to its old paths,
    // and a later removal would delete the new files.
    removeOutdated(out, before, manifest);

    std::mutex manifestMutex;
    const auto run = [&](const Job& job) {
        std::vector<std::string> paths;
        for (const OutputFile& file : fetchOrMake(job, cache)) {
            writeFile(out / file.path, file.bytes);
            paths.push_back(file.path);
        }
        const std::scoped_lock lock(manifestMutex);
        // Reached only when all files are written, so a job that failed is missing here and is due
        // in the next run.
        manifest[job.key.text()] = paths;
    };
    // A sheet's pictures are tasks of their own, ahead of the sheet, so that a large sheet uses every core.
    Tasks tasks;
    // The closures refer to elements of `due`, which must not change until runInParallel()
    // returns.
    for (const Job& job : due) {
        if (!cache.contains(job.key))
            for (const std::string& name : job.pictures)
                tasks.push_back([&] { plan.attempt([&] { studio.image(name); }); });
        tasks.push_back([&] { plan.attempt([&] { run(job); }); });
    }
    runInParallel(tasks);
    writeManifest(out, manifest);
    return static_cast<int>(due.size());
}

} // namespace bake
