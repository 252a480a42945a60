"""What is particular to the futures module's lifecycle: the library log it asks for."""
import qxfuture
from modules import FutureRecording


def test_library_log_is_written_where_asked_without_secrets(td, tmp_path):
    api = FutureRecording()
    api.createFutureApi(True, "session.log", str(tmp_path))
    api.reqUserLogin({"UserId": "alice", "UserPwd": "pw-123-secret"}, 1)
    api.reqSafeVerify({"UserId": "alice", "Answer": "answer-456-secret", "VerifyCode": "code-789-secret"}, 2)
    api.reqPasswordUpdate({"UserId": "alice", "OldPassword": "old-secret", "NewPassword": "new-secret"}, 3)
    td.wait_idle()
    api.exit()
    log = (tmp_path / "session.log").read_text()
    assert "ReqUserLogin" in log and "ReqPasswordUpdate" in log
    assert "secret" not in log


def test_no_log_file_without_the_switch(td, tmp_path):
    api = qxfuture.FutureApi()
    api.createFutureApi(False, "quiet.log", str(tmp_path))
    api.init()
    api.exit()
    assert list(tmp_path.iterdir()) == []
