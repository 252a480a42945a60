"""A futures session against the trading library: log in, run queries, place an order that fills
and one that is cancelled, and print every callback."""
import sys

import qxfuture
from session import Waiting

CONTRACT = {"ExchangeCode": "CME", "ContractCode": "CL2601"}


def shown(data):
    """A data dict without its empty and zero entries, so a line stays readable."""
    return {k: v for k, v in data.items() if v not in ("", 0, 0.0)}


class Session(Waiting, qxfuture.FutureApi):
    """Prints every callback; `wait` returns once a given callback has arrived for a request id."""

    def onFrontDisconnected(self, reason):
        print("onFrontDisconnected", reason)

    def onHeartBeatWarning(self, lapse):
        print("onHeartBeatWarning", lapse)

    def onRspNeedVerify(self, first_login, has_set_qa):
        print("onRspNeedVerify", first_login, has_set_qa)


def _error_hook(name):
    def hook(self, error, reqid, last):
        print(f"{name} (request {reqid}, last={last}): {error}")
        self.arrived(name, reqid, last)
    hook.__name__ = name
    return hook


def _data_hook(name):
    def hook(self, data, error, reqid, last):
        problem = f" error {error}" if error.get("ErrorID") else ""
        print(f"{name} (request {reqid}, last={last}){problem}: {shown(data)}")
        self.arrived(name, reqid, last, data)
    hook.__name__ = name
    return hook


# The remaining hooks all print the same way; they are set before the first instance exists.
ERROR_HOOKS = ["onRspUserLogin", "onRspUserLogout", "onRspVerifyCode", "onRspSafeVerify", "onRspSetVerifyQA"]
for _name in [n for n in vars(qxfuture.FutureApi) if n.startswith("on")
              and getattr(Session, n) is getattr(qxfuture.FutureApi, n)]:
    setattr(Session, _name, (_error_hook if _name in ERROR_HOOKS else _data_hook)(_name))


def main():
    api = Session()
    print("library version:", api.getVersion())
    api.createFutureApi(False)
    api.start()

    api.reqUserLogin({"UserId": "demo", "UserPwd": "secret"}, 1)
    account = api.wait("onRspAccount", 1)["AccountNo"]

    reqid = 10
    for method, req, last_hook in [
        ("reqQryVersion", {}, "onRspQryVersion"),
        ("reqQryExchange", {}, "onRspQryExchange"),
        ("reqQryCurrency", {}, "onRspQryCurrency"),
        ("reqQryInstrument", {"ExchangeNo": "CME", "CommodityNo": "CL"}, "onRspQryInstrument"),
        ("reqQryCapital", {}, "onRspQryCapital"),
        ("reqQryPosition", {}, "onRspQryPosition"),
    ]:
        reqid += 1
        getattr(api, method)(req, reqid)
        api.wait(last_hook, reqid)

    # A limit buy above the contract's price fills at once.
    api.reqOrderInsert({**CONTRACT, "UserId": "demo", "AccountNo": account, "LocalNo": "demo-1",
                        "BidAskFlag": "1", "OpenCloseFlag": "1", "OrderQty": "2", "OrderPrice": "70.50",
                        "OrderType": "1"}, 20)
    trade = api.wait("onRtnTrade", 20)
    api.wait("onRtnPosition", 20)
    print(f"filled: {trade['FilledNumber']} {trade['TreatyCode']} at {trade['FilledPrice']}"
          f" (order {trade['OrderNo']}, commission {trade['Commsion']})")

    # A limit buy below it stays open until it is cancelled.
    api.reqOrderInsert({**CONTRACT, "UserId": "demo", "AccountNo": account, "LocalNo": "demo-2",
                        "BidAskFlag": "1", "OpenCloseFlag": "1", "OrderQty": "1", "OrderPrice": "69.00",
                        "OrderType": "1"}, 21)
    order_no = api.wait("onRspOrderInsert", 21)["OrderNo"]
    api.wait("onRtnOrder", 21)
    api.reqOrderCancel({**CONTRACT, "UserId": "demo", "AccountNo": account, "OrderNo": order_no}, 22)
    cancel = api.wait("onRspOrderCancel", 22)
    api.wait("onRtnOrder", 22)
    print(f"cancelled: order {cancel['OrderNo']}, {cancel['CancelledQty']} of {cancel['OrderQty']} lots")

    for reqid, (method, last_hook) in enumerate([
        ("reqQryOrder", "onRspQryOrder"),
        ("reqQryTrade", "onRspQryTrade"),
        ("reqQryPosition", "onRspQryPosition"),
        ("reqQryCapital", "onRspQryCapital"),
    ], start=30):
        getattr(api, method)({}, reqid)
        api.wait(last_hook, reqid)

    api.reqUserLogout({"UserId": "demo"}, 40)
    api.wait("onRspUserLogout", 40)
    api.exit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
