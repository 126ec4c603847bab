#include "sound/SoundFileWriter.h"

#include "files/RegularFile.h"
#include "sound/FileTypesSound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace parlavox {

namespace {

using FileTypesSound::FileType;

QString ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

constexpr int lameQuality = 7;        // 0 best .. 9 fastest
constexpr int pcmFrameSamples = 4096; // per frame where the encoder takes any size
constexpr int ioBufferBytes = 64 * 1024;

struct FormatContextDeleter {
    void operator()(AVFormatContext *c) const { avformat_free_context(c); }
};
struct CodecContextDeleter {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct IoContextDeleter {
    void operator()(AVIOContext *c) const
    {
        av_freep(&c->buffer);
        avio_context_free(&c);
    }
};
struct ResamplerDeleter {
    void operator()(SwrContext *c) const { swr_free(&c); }
};
struct FifoDeleter {
    void operator()(AVAudioFifo *f) const { av_audio_fifo_free(f); }
};
struct FrameDeleter {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};

// FFmpeg writes through this into the QSaveFile, which keeps the temporary file and renames it.
// errno of the last write into the file that fell short, on this thread (a writer is used by one
// thread from open to finish); 0 when none did.
thread_local int t_writeError = 0;

int writeToFile(void *opaque, uint8_t *data, int size)
{
    auto *file = static_cast<QSaveFile *>(opaque);
    errno = 0;
    if (file->write(reinterpret_cast<const char *>(data), size) == size)
        return size;
    t_writeError = errno ? errno : EIO;
    return AVERROR(t_writeError);
}

// Why the file failed, in words: the failed write's own reason ("the disk is full" for a full
// disk), else Qt's.
QString fileProblem(const QSaveFile &file)
{
    if (t_writeError == ENOSPC || t_writeError == EDQUOT)
        return QStringLiteral("the disk is full");
    if (t_writeError)
        return QString::fromLocal8Bit(std::strerror(t_writeError));
    return file.errorString();
}

bool fileFailed(const QSaveFile &file)
{
    return t_writeError != 0 || file.error() != QFileDevice::NoError;
}

int64_t seekInFile(void *opaque, int64_t offset, int whence)
{
    auto *file = static_cast<QSaveFile *>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE)
        return file->size();
    qint64 target = offset;
    if (whence == SEEK_CUR)
        target += file->pos();
    else if (whence == SEEK_END)
        target += file->size();
    else if (whence != SEEK_SET)
        return AVERROR(EINVAL);
    return file->seek(target) ? target : AVERROR(EIO);
}

} // namespace

// Declared in the order of destruction's reverse: the file outlives the contexts that write to it.
struct SoundFileWriter::State {
    QSaveFile file;
    std::unique_ptr<AVIOContext, IoContextDeleter> io;
    std::unique_ptr<AVFormatContext, FormatContextDeleter> container;
    std::unique_ptr<AVCodecContext, CodecContextDeleter> encoder;
    std::unique_ptr<SwrContext, ResamplerDeleter> resampler; // null when the encoder takes 16-bit input as is
    std::unique_ptr<AVAudioFifo, FifoDeleter> fifo;          // samples in the encoder's format awaiting a frame
    std::unique_ptr<AVFrame, FrameDeleter> frame;
    std::unique_ptr<AVPacket, PacketDeleter> packet;
    std::vector<uint8_t> converted; // one plane: the output is mono
    AVStream *stream = nullptr;
    int frameSamples = 0;
    int64_t nextPts = 0; // in samples at the encoder's rate

    explicit State(const QString &path) : file(path) {}
};

SoundFileWriter::SoundFileWriter() = default;

SoundFileWriter::~SoundFileWriter() = default;

QStringList SoundFileWriter::extensions()
{
    QStringList list;
    for (const FileType &t : FileTypesSound::members())
        list << t.extension;
    return list;
}

QString SoundFileWriter::failureMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The sound file \"%1\" could not be saved: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

Result SoundFileWriter::fail(const QString &reason)
{
    m_state.reset();
    if (m_error.isEmpty())
        m_error = failureMessage(m_path, reason);
    return Result::failure(m_error);
}

void SoundFileWriter::discard()
{
    m_state.reset();
}

Result SoundFileWriter::open(const QString &path, int sampleRate)
{
    // FFmpeg would print its encoders' statistics and notes on standard error; failures reach
    // the person through the messages answered here.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    Q_UNUSED(quiet);
    m_state.reset();
    m_path = path;
    m_error.clear();
    m_leadingSamples = 0;

    const FileType *format = FileTypesSound::typeOfPath(path);
    if (!format) {
        const QStringList list = extensions();
        return fail(QStringLiteral("its name must end in %1 or %2")
                        .arg(list.mid(0, list.size() - 1).join(QStringLiteral(", ")), list.last()));
    }
    if (sampleRate <= 0)
        return fail(QStringLiteral("the sample rate %1 Hz is not usable").arg(sampleRate));

    // Never through a link to a device or a folder: the save would replace what it points at.
    if (const std::string problem = parlavox::files::writeTargetProblem(QFile::encodeName(path).toStdString());
        !problem.empty())
        return fail(QString::fromStdString(problem));

    auto state = std::make_unique<State>(path);
    State &s = *state;
    m_state = std::move(state);

    t_writeError = 0;
    // Unbuffered: FFmpeg buffers already, and a short write (a full disk) then shows where it
    // happens, with its reason, instead of in a flush at commit.
    if (!s.file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(fileProblem(s.file));

    auto *buffer = static_cast<unsigned char *>(av_malloc(ioBufferBytes));
    if (!buffer)
        return fail(ffmpegError(AVERROR(ENOMEM)));
    s.io.reset(avio_alloc_context(buffer, ioBufferBytes, 1, &s.file, nullptr, writeToFile, seekInFile));
    if (!s.io) {
        av_free(buffer);
        return fail(ffmpegError(AVERROR(ENOMEM)));
    }

    AVFormatContext *container = nullptr;
    int rc = avformat_alloc_output_context2(&container, nullptr, format->muxer, nullptr);
    if (rc < 0 || !container)
        return fail(QStringLiteral("the %1 writer is missing (%2)").arg(QLatin1String(format->muxer), ffmpegError(rc)));
    s.container.reset(container);
    s.container->pb = s.io.get();
    s.container->flags |= AVFMT_FLAG_CUSTOM_IO;
    s.container->url = av_strdup(QFile::encodeName(path).constData()); // muxers check the extension

    const AVCodec *codec = avcodec_find_encoder_by_name(format->encoder);
    if (!codec)
        return fail(QStringLiteral("the %1 encoder is missing").arg(QLatin1String(format->encoder)));
    s.encoder.reset(avcodec_alloc_context3(codec));
    if (!s.encoder)
        return fail(ffmpegError(AVERROR(ENOMEM)));
    AVCodecContext &enc = *s.encoder;
    enc.sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    enc.sample_rate = sampleRate;
    if (codec->supported_samplerates) {
        // The nearest rate the encoder takes; 22050 Hz speech is taken as it is.
        int best = codec->supported_samplerates[0];
        for (const int *r = codec->supported_samplerates; *r; ++r)
            if (std::abs(*r - sampleRate) < std::abs(best - sampleRate))
                best = *r;
        enc.sample_rate = best;
    }
    enc.ch_layout = AV_CHANNEL_LAYOUT_MONO;
    enc.time_base = AVRational{1, enc.sample_rate};
    if (format->bitRate > 0)
        enc.bit_rate = format->bitRate;
    if (s.container->oformat->flags & AVFMT_GLOBALHEADER)
        enc.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // FFmpeg's default AAC coder (two-loop search) costs seven times the CPU of the fast one,
    // which keeps a single voice as faithfully at this bit rate.
    AVDictionary *options = nullptr;
    if (codec->id == AV_CODEC_ID_AAC)
        av_dict_set(&options, "aac_coder", "fast", 0);
    // LAME's quality 7 takes half the CPU of its default 3 and, at this bit rate, keeps one voice
    // as clear: without it, encoding an MP3 costs four times the synthesis.
    if (codec->id == AV_CODEC_ID_MP3)
        enc.compression_level = lameQuality;
    rc = avcodec_open2(&enc, codec, &options);
    av_dict_free(&options);
    if (rc < 0)
        return fail(QStringLiteral("the %1 encoder could not start (%2)").arg(QLatin1String(codec->name), ffmpegError(rc)));

    s.stream = avformat_new_stream(s.container.get(), nullptr);
    if (!s.stream)
        return fail(ffmpegError(AVERROR(ENOMEM)));
    s.stream->time_base = enc.time_base;
    rc = avcodec_parameters_from_context(s.stream->codecpar, &enc);
    if (rc < 0)
        return fail(ffmpegError(rc));

    if (enc.sample_fmt != AV_SAMPLE_FMT_S16 || enc.sample_rate != sampleRate) {
        SwrContext *resampler = nullptr;
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO; // not const: FFmpeg 5.1 takes it by pointer to non-const
        rc = swr_alloc_set_opts2(&resampler, &enc.ch_layout, enc.sample_fmt, enc.sample_rate, &mono,
                                 AV_SAMPLE_FMT_S16, sampleRate, 0, nullptr);
        s.resampler.reset(resampler);
        if (rc >= 0)
            rc = swr_init(s.resampler.get());
        if (rc < 0)
            return fail(QStringLiteral("the sample converter could not start (%1)").arg(ffmpegError(rc)));
    }

    s.frameSamples = enc.frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
                         ? enc.frame_size
                         : pcmFrameSamples;
    s.fifo.reset(av_audio_fifo_alloc(enc.sample_fmt, 1, s.frameSamples));
    s.frame.reset(av_frame_alloc());
    s.packet.reset(av_packet_alloc());
    if (!s.fifo || !s.frame || !s.packet)
        return fail(ffmpegError(AVERROR(ENOMEM)));
    s.frame->format = enc.sample_fmt;
    s.frame->sample_rate = enc.sample_rate;
    s.frame->nb_samples = s.frameSamples;
    av_channel_layout_copy(&s.frame->ch_layout, &enc.ch_layout);
    rc = av_frame_get_buffer(s.frame.get(), 0);
    if (rc < 0)
        return fail(ffmpegError(rc));

    rc = avformat_write_header(s.container.get(), nullptr);
    if (rc < 0)
        return fail(QStringLiteral("the file could not be started (%1)").arg(ffmpegError(rc)));
    // MPEG-4 (edit list), MP3 (LAME tag) and Ogg (pre-skip) tell players to skip the priming; ADTS
    // cannot, so its 1024 samples are heard as silence first.
    if (qstrcmp(format->muxer, "adts") == 0)
        m_leadingSamples = int64_t(enc.initial_padding) * sampleRate / enc.sample_rate;
    return {};
}

namespace {

// Sends one frame (or, with null, the end of input) and writes every packet the encoder returns.
int encodeAndWrite(AVCodecContext *encoder, AVFormatContext *container, AVStream *stream, AVFrame *frame,
                   AVPacket *packet)
{
    int rc = avcodec_send_frame(encoder, frame);
    if (rc < 0)
        return rc;
    for (;;) {
        rc = avcodec_receive_packet(encoder, packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return 0;
        if (rc < 0)
            return rc;
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        rc = av_interleaved_write_frame(container, packet);
        if (rc < 0)
            return rc;
    }
}

} // namespace

Result SoundFileWriter::write(std::span<const int16_t> samples)
{
    if (!m_error.isEmpty())
        return Result::failure(m_error);
    if (!m_state)
        return fail(QStringLiteral("it was not opened"));
    State &s = *m_state;
    if (samples.empty())
        return {};

    const int count = int(samples.size());
    int rc = 0;
    if (s.resampler) {
        const int room = swr_get_out_samples(s.resampler.get(), count);
        s.converted.resize(size_t(std::max(room, 0)) * size_t(av_get_bytes_per_sample(s.encoder->sample_fmt)));
        uint8_t *out[] = {s.converted.data()};
        const auto *in = reinterpret_cast<const uint8_t *>(samples.data());
        rc = swr_convert(s.resampler.get(), out, room, &in, count);
        if (rc > 0) {
            void *planes[] = {s.converted.data()};
            rc = av_audio_fifo_write(s.fifo.get(), planes, rc);
        }
    } else {
        void *planes[] = {const_cast<int16_t *>(samples.data())};
        rc = av_audio_fifo_write(s.fifo.get(), planes, count);
    }
    if (rc < 0)
        return fail(QStringLiteral("the samples could not be converted (%1)").arg(ffmpegError(rc)));

    while (av_audio_fifo_size(s.fifo.get()) >= s.frameSamples) {
        rc = av_frame_make_writable(s.frame.get());
        if (rc >= 0)
            rc = av_audio_fifo_read(s.fifo.get(), reinterpret_cast<void **>(s.frame->data), s.frameSamples);
        if (rc >= 0) {
            s.frame->nb_samples = s.frameSamples;
            s.frame->pts = s.nextPts;
            s.nextPts += s.frameSamples;
            rc = encodeAndWrite(s.encoder.get(), s.container.get(), s.stream, s.frame.get(), s.packet.get());
        }
        if (rc < 0)
            return fail(fileFailed(s.file) ? fileProblem(s.file)
                                                               : QStringLiteral("encoding failed (%1)").arg(ffmpegError(rc)));
    }
    return {};
}

Result SoundFileWriter::finish()
{
    if (!m_error.isEmpty())
        return Result::failure(m_error);
    if (!m_state)
        return fail(QStringLiteral("it was not opened"));
    State &s = *m_state;

    int rc = 0;
    if (s.resampler) {
        // Whatever the converter still holds (only when it changes the rate).
        const int room = swr_get_out_samples(s.resampler.get(), 0);
        if (room > 0) {
            s.converted.resize(size_t(room) * size_t(av_get_bytes_per_sample(s.encoder->sample_fmt)));
            uint8_t *out[] = {s.converted.data()};
            rc = swr_convert(s.resampler.get(), out, room, nullptr, 0);
            if (rc > 0) {
                void *planes[] = {s.converted.data()};
                rc = av_audio_fifo_write(s.fifo.get(), planes, rc);
            }
        }
    }
    int left = av_audio_fifo_size(s.fifo.get());
    if (rc >= 0 && left == 0 && s.nextPts == 0 && s.encoder->frame_size > 0) {
        // ADTS and MPEG-4 files without a single AAC frame are unreadable, and so are Ogg and MP3
        // files without a packet: no speech at all becomes a frame of silence, as short as the
        // encoder allows.
        const bool shortFrameAllowed =
            s.encoder->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
        const int silence = shortFrameAllowed ? std::min(s.frameSamples, s.encoder->sample_rate / 100) : s.frameSamples;
        rc = av_frame_make_writable(s.frame.get());
        if (rc >= 0)
            rc = av_samples_set_silence(s.frame->data, 0, silence, 1, s.encoder->sample_fmt);
        if (rc >= 0) {
            void *planes[] = {s.frame->data[0]};
            rc = av_audio_fifo_write(s.fifo.get(), planes, silence);
        }
        left = av_audio_fifo_size(s.fifo.get());
    }
    if (rc >= 0 && left > 0) {
        rc = av_frame_make_writable(s.frame.get());
        if (rc >= 0)
            rc = av_audio_fifo_read(s.fifo.get(), reinterpret_cast<void **>(s.frame->data), left);
        if (rc >= 0) {
            int samplesInFrame = left;
            if (!(s.encoder->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE))) {
                av_samples_set_silence(s.frame->data, left, s.frameSamples - left, 1, s.encoder->sample_fmt);
                samplesInFrame = s.frameSamples;
            }
            s.frame->nb_samples = samplesInFrame;
            s.frame->pts = s.nextPts;
            s.nextPts += samplesInFrame;
            rc = encodeAndWrite(s.encoder.get(), s.container.get(), s.stream, s.frame.get(), s.packet.get());
        }
    }
    if (rc >= 0)
        rc = encodeAndWrite(s.encoder.get(), s.container.get(), s.stream, nullptr, s.packet.get());
    if (rc < 0)
        return fail(fileFailed(s.file) ? fileProblem(s.file)
                                                           : QStringLiteral("encoding failed (%1)").arg(ffmpegError(rc)));

    rc = av_write_trailer(s.container.get());
    avio_flush(s.io.get());
    if (rc >= 0 && s.io->error < 0)
        rc = s.io->error;
    if (rc < 0)
        return fail(fileFailed(s.file) ? fileProblem(s.file)
                                                           : QStringLiteral("the file could not be completed (%1)").arg(ffmpegError(rc)));
    if (!s.file.commit())
        return fail(fileProblem(s.file));
    m_state.reset();
    return {};
}

} // namespace parlavox
